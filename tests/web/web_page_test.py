#!/usr/bin/env python3
"""Result pages written by `berview --html`, opened in headless Chromium.

Checks what only a browser can show: the page script ran under the page's
Content-Security-Policy, nodes collapse and expand, markers and swatches appear,
and no text of a hostile document ever runs as script. Exits 77 (ctest SKIP) when
chromium-headless-shell is not installed.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SKIP = 77
SECTIONS = {"tessaly_information", "tessalyrequestinputdata", "tessalyrequestaddinfo"}
PAGE_TITLE = "Tessaly - Result"
OPTIONS = None  # filled in by main()


def statistics(input_length, analyzed, code, description):
    return ("<TESSALY_INFORMATION><DECODER_STATISTICS>"
            f"<INPUT_DATA_LENGTH>{input_length}</INPUT_DATA_LENGTH>"
            f"<ANALYZED_DATA_LENGTH>{analyzed}</ANALYZED_DATA_LENGTH>"
            f"<ERROR_CODE>{escape(code)}</ERROR_CODE><ERROR_DESCRIPTION>{escape(description)}</ERROR_DESCRIPTION>"
            "</DECODER_STATISTICS></TESSALY_INFORMATION>")


def pre_info(*values):
    return ("<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO>"
            + "".join(f"<V{i}>{escape(v)}</V{i}>" for i, v in enumerate(values))
            + "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>")


# Three messages: one whose statistics agree, one whose lengths differ, one with an
# error code; links and infos into the add-info table; colours; every connector kind.
FEATURES_DOCUMENT = (
    "<ASN1_BER_DECODER>"
    + pre_info("10:00:01", "L1")
    + '<MESSAGE_A pos="0.0">'
    + '<SEQ pos="2.0">'
    + '<INT pos="4.0" dr=" (5)">05</INT>'
    + "<Color>0000FF</Color>"
    + "<RGB_Intensity>102030</RGB_Intensity>"
    + "<Color>12345</Color>"
    + '<INNER><LINKED linkid="k1">07</LINKED><INFO textid="k2">08</INFO><NOWHERE textid="absent">09</NOWHERE></INNER>'
    + "</SEQ>"
    + '<LAST pos="9.0">01</LAST>'
    + "</MESSAGE_A>"
    + statistics(15, 15, "200", "OK")
    + '<MESSAGE_B pos="15.0"><ONLY>AA</ONLY></MESSAGE_B>'
    + statistics(15, 12, "200", "OK")
    + pre_info("10:00:02")
    + '<MESSAGE_C pos="30.0"><X><Y>BB</Y></X></MESSAGE_C>'
    + statistics(7, 7, "400", "Bad length")
    + "<TessalyRequestAddInfo><k1>first line\\nsecond line</k1><k2>an info text</k2></TessalyRequestAddInfo>"
    + "<TessalyRequestInputData><DATA>3005020105</DATA></TessalyRequestInputData>"
    + "</ASN1_BER_DECODER>")

# Each value would run script if it reached the page as markup or script text.
HOSTILE_TEXT = "</script><script>window.pwned='text';document.title='pwned'</script>"
HOSTILE_IMG = "<img src=x onerror=\"window.pwned='img'\">"
HOSTILE_LINK = "\"><script>window.pwned='linkid'</script>"
HOSTILE_INFO = "');window.pwned='textid';('"
HOSTILE_ADDINFO = "<img src=x onerror=window.pwned='addinfo'>\\n<script>window.pwned='addinfo2'</script>"
HOSTILE_COLOR = "\"><script>window.pwned='color'</script>"
HOSTILE_DESCRIPTION = "<script>window.pwned='description'</script>"
HOSTILE_INTENSITY = "123456\" onload=\"window.pwned=1"
HOSTILE_DOCUMENT = (
    "<ASN1_BER_DECODER>"
    + pre_info("<script>window.pwned='pre'</script>", "javascript:window.pwned='js'")
    + '<MESSAGE pos="0.0">'
    + f"<TEXT>{escape(HOSTILE_TEXT)}</TEXT>"
    + f"<IMG dr={quoteattr(HOSTILE_IMG)}>{escape(HOSTILE_IMG)}</IMG>"
    + f"<LINK linkid={quoteattr(HOSTILE_LINK)}>01</LINK>"
    + f"<INFO textid={quoteattr(HOSTILE_INFO)}>02</INFO>"
    + '<SAFEKEY linkid="evil">03</SAFEKEY>'
    + f"<Color>{escape(HOSTILE_COLOR)}</Color>"
    + f"<RGB_Intensity>{escape(HOSTILE_INTENSITY)}</RGB_Intensity>"
    + "</MESSAGE>"
    + statistics(3, 3, "500", HOSTILE_DESCRIPTION)
    + f"<TessalyRequestAddInfo><evil>{escape(HOSTILE_ADDINFO)}</evil></TessalyRequestAddInfo>"
    + "</ASN1_BER_DECODER>")


def large_document(messages, items):
    """`messages` messages of 6 + 4 * `items` nodes, each with its add-info and statistics."""
    parts = ["<ASN1_BER_DECODER>"]
    for m in range(messages):
        parts.append(pre_info(f"10:{m // 60 % 60:02d}:{m % 60:02d}", f"L{m}"))
        parts.append(f'<MESSAGE pos="{m * 100}.0"><HEADER><ID>{m:04X}</ID><TYPE dr=" (request)">01</TYPE></HEADER><BODY>')
        for i in range(items):
            parts.append(f'<ITEM pos="{m * 100 + i}.0"><A>{i:02X}</A><B dr=" ({i})">0{i % 10}</B><C>FF</C></ITEM>')
        parts.append("</BODY><Color>00FF80</Color></MESSAGE>")
        parts.append(statistics(100, 100 if m % 50 else 98, "200", "OK"))
    parts.append("</ASN1_BER_DECODER>")
    return "".join(parts)


def expected_tree(document):
    """Structure node count, leaf texts in order and message count, from the real parser."""
    root = ElementTree.fromstring(document)
    structure, leaves, messages = 0, [], 0

    def walk(element):
        nonlocal structure
        children = list(element)
        if children:
            structure += 1
            for child in children:
                walk(child)
        else:
            leaves.append(element.text or "")

    for top in root:
        if top.tag.lower() in SECTIONS:
            continue
        messages += 1
        walk(top)
    return structure, leaves, messages


def write_page(folder, name, document):
    """The page of `document` by `berview --html`, with its assets beside it."""
    source = os.path.join(folder, name + ".xml")
    with open(source, "w", encoding="utf-8") as f:
        f.write(document)
    page = os.path.join(folder, name, "TsResult.html")
    os.makedirs(os.path.dirname(page), exist_ok=True)
    run = subprocess.run([OPTIONS.berview, "--html", page, source], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        raise AssertionError(f"berview --html failed ({run.returncode}): {run.stderr}")
    return page


def url_of(path):
    return "file://" + os.path.abspath(path)


# Reads the page's state in one go; every check below compares against it.
STATE_SCRIPT = r"""(() => {
  const visible = e => e.offsetParent !== null;
  const links = [...document.querySelectorAll('a[name="nodelink"]')];
  const markers = [...document.querySelectorAll('span.pdu')].map(span => {
    const img = span.querySelector('img');
    return img && visible(img) ? img.getAttribute('src') : null;
  });
  const info = document.querySelector('pre#info');
  return {
    title: document.title,
    pwned: typeof window.pwned === 'undefined' ? null : String(window.pwned),
    ids: links.map(a => a.id),
    textvals: [...document.querySelectorAll('.textval')].map(e => e.textContent),
    visibleTextvals: [...document.querySelectorAll('.textval')].filter(visible).length,
    collapsed: document.querySelectorAll('div.node.collapsed').length,
    markers,
    errorinfoCount: typeof errorinfo_count === 'number' ? errorinfo_count : -1,
    infoShown: visible(info),
    infoText: info.textContent,
    infoChildren: info.children.length,
    hintShown: visible(document.getElementById('hint0')),
    addinfos: [...document.querySelectorAll('span.addinfo')].map(e => e.textContent),
    swatches: [...document.querySelectorAll('.swatch')].map(e => getComputedStyle(e).backgroundColor),
    markerKinds: [...document.querySelectorAll('.link, .textinfo')].map(
      e => e.classList.contains('marker') ? e.dataset.kind + ':' + e.textContent : 'none'),
    scriptCount: document.scripts.length,
  };
})()"""


class BrowserCase(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="brevik_web_page_")
        cls.browser = cdp.Browser(OPTIONS.chromium)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, name, document):
        page = cdp.Page(self.browser)
        page.open(url_of(write_page(self.folder, name, document)))
        return page

    def state(self, page):
        return page.evaluate(STATE_SCRIPT)

    def assertNoProblems(self, page):
        self.assertEqual(page.problems(), [])


class FeaturePageTest(BrowserCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.structure, cls.leaves, cls.messages = expected_tree(FEATURES_DOCUMENT)

    def setUp(self):
        self.page = self.open("features", FEATURES_DOCUMENT)

    def test_script_ran_and_built_the_tree(self):
        state = self.state(self.page)
        self.assertEqual(state["title"], PAGE_TITLE)
        self.assertEqual(state["ids"], [f"node{k}" for k in range(1, self.structure + 1)])
        self.assertEqual(state["textvals"], self.leaves)
        self.assertEqual(state["visibleTextvals"], len(self.leaves), "every node starts expanded")
        self.assertEqual(state["collapsed"], 0)
        self.assertFalse(state["hintShown"])
        self.assertEqual(state["errorinfoCount"], self.messages)
        self.assertNoProblems(self.page)

    def test_markers_follow_the_statistics(self):
        state = self.state(self.page)
        self.assertEqual(state["markers"], [None, "warn.gif", "error.gif"])
        cases = [
            ("warning", "#pdu2 img", "input: 15 bytes / analyzed: 12 bytes"),
            ("error", "#pdu3 img", "input: 7 bytes / analyzed: 7 bytes\nerrorCode: 400 - Bad length"),
            ("link", "span.link.marker", "first line\nsecond line"),
            ("info", "span.textinfo.marker", "an info text"),
        ]
        for note, selector, text in cases:
            with self.subTest(note):
                self.page.click(selector)
                shown = self.state(self.page)
                self.assertTrue(shown["infoShown"])
                self.assertEqual(shown["infoText"], text)
                self.page.press_key("Escape", "Escape", 27)
                self.assertFalse(self.state(self.page)["infoShown"], "Escape hides the text")
        self.page.click("#pdu2 img")
        self.page.click("td.headline")
        self.assertFalse(self.state(self.page)["infoShown"], "a click elsewhere hides the text")
        self.assertNoProblems(self.page)

    def test_add_info_swatches_and_markers_from_data(self):
        state = self.state(self.page)
        self.assertEqual(len(state["addinfos"]), 3)
        self.assertIn("10:00:01 - L1", state["addinfos"][0])
        self.assertEqual(state["addinfos"][1], "", "the text belongs only to the next message")
        self.assertIn("10:00:02", state["addinfos"][2])
        self.assertEqual(state["swatches"], ["rgb(255, 0, 0)", "rgb(16, 32, 48)"])
        self.assertEqual(state["markerKinds"], ["link:\u2192", "info:i", "none"])

    def test_a_node_link_toggles_its_children(self):
        script = r"""(() => {
          const node = document.getElementById('node2').parentNode.parentNode;
          const children = [...node.querySelectorAll(':scope > div.node')];
          return {children: children.length, shown: children.filter(c => c.offsetParent !== null).length,
                  own: node.firstElementChild.offsetParent !== null,
                  src: document.getElementById('node2').firstElementChild.getAttribute('src'),
                  leaves: [...document.querySelectorAll('.textval')].filter(e => e.offsetParent !== null).length};
        })()"""
        # The box's middle column: white above and below the minus sign, black through a plus.
        def sign_column():
            self.page.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
            return [row[7] for row in self.page.pixels("#node2 > img")[7:12]]

        before = self.page.evaluate(script)
        minus = sign_column()
        self.assertGreater(before["children"], 0)
        self.assertEqual(before["shown"], before["children"])
        self.page.click("#node2")
        collapsed = self.page.evaluate(script)
        self.assertEqual(collapsed["shown"], 0)
        self.assertTrue(collapsed["own"], "the node's own line stays")
        self.assertIn(before["src"], ("bm.gif", "em.gif"))
        plus = sign_column()
        self.assertEqual(minus, [(255, 255, 255), (255, 255, 255), (0, 0, 0), (255, 255, 255), (255, 255, 255)])
        self.assertEqual(plus, [(0, 0, 0)] * 5, "a plus box while collapsed")
        self.assertLess(collapsed["leaves"], before["leaves"])
        self.assertGreater(collapsed["leaves"], 0, "other messages stay open")
        self.page.click("#node2")
        self.assertEqual(self.page.evaluate(script), before)
        self.assertEqual(sign_column(), minus)
        self.assertNoProblems(self.page)

    def test_expand_all_and_collapse_all_show_the_hint_first(self):
        # Records the hint's state and how many nodes were collapsed at each change of the hint.
        self.page.evaluate(r"""(() => {
          window.hintLog = [];
          new MutationObserver(() => window.hintLog.push([
              document.getElementById('hint0').offsetParent !== null,
              document.querySelectorAll('div.node.collapsed').length]))
            .observe(document.getElementById('hint0'), {attributes: true});
        })()""")
        wait_hidden = r"""new Promise(done => { const check = () =>
            document.getElementById('hint0').offsetParent === null && window.hintLog.length >= %d
              ? done(true) : setTimeout(check, 10); check(); })"""
        self.page.click("#collapseall")
        self.page.evaluate(wait_hidden % 2)
        state = self.state(self.page)
        self.assertEqual(state["collapsed"], self.structure)
        self.assertEqual(state["visibleTextvals"], 0)
        self.page.click("#expandall")
        self.page.evaluate(wait_hidden % 4)
        state = self.state(self.page)
        self.assertEqual(state["collapsed"], 0)
        self.assertEqual(state["visibleTextvals"], len(self.leaves))
        log = self.page.evaluate("window.hintLog")
        self.assertEqual(log, [[True, 0], [False, self.structure], [True, self.structure], [False, 0]])
        self.assertNoProblems(self.page)


class HostilePageTest(BrowserCase):
    def test_no_document_text_runs_as_script(self):
        page = self.open("hostile", HOSTILE_DOCUMENT)
        state = self.state(page)
        self.assertIsNone(state["pwned"])
        self.assertEqual(state["title"], PAGE_TITLE)
        self.assertEqual(state["scriptCount"], 3, "xmltree.js and the two fixed inline scripts")
        texts = state["textvals"]
        self.assertIn(HOSTILE_TEXT, texts)
        self.assertIn(HOSTILE_IMG, texts)
        self.assertIn(HOSTILE_COLOR, texts)
        self.assertEqual(state["swatches"], [], "no swatch for values that are not six hex digits")
        self.assertEqual(state["markers"], ["error.gif"])
        self.assertEqual(state["markerKinds"], ["none", "none", "link:\u2192"])
        cases = [
            ("add-info text", "span.link.marker", HOSTILE_ADDINFO.replace("\\n", "\n")),
            ("error description", "#pdu1 img", "input: 3 bytes / analyzed: 3 bytes\nerrorCode: 500 - "
                                                + HOSTILE_DESCRIPTION),
        ]
        for note, selector, text in cases:
            with self.subTest(note):
                page.click(selector)
                shown = self.state(page)
                self.assertEqual(shown["infoText"], text)
                self.assertEqual(shown["infoChildren"], 0, "shown as text, never as markup")
                self.assertIsNone(shown["pwned"])
        self.assertNoProblems(page)

    def test_the_policy_blocks_inline_script_the_page_did_not_declare(self):
        # The same page with one more inline script: the browser refuses it and says
        # so, which shows that the checks above would see a refusal.
        page_path = write_page(self.folder, "control", FEATURES_DOCUMENT)
        with open(page_path, encoding="utf-8") as f:
            html = f.read()
        marker = "</body>"
        self.assertIn(marker, html)
        html = html.replace(marker, "<script>window.pwned='control'</script>" + marker)
        with open(page_path, "w", encoding="utf-8") as f:
            f.write(html)
        page = cdp.Page(self.browser)
        page.open(url_of(page_path))
        self.assertIsNone(self.state(page)["pwned"])
        problems = page.problems()
        refused = re.compile(r"inline script.* violates the following Content Security Policy")
        self.assertTrue(any(refused.search(p) for p in problems), problems)


class LargePageTest(BrowserCase):
    # (note, messages, items): a message holds 6 + 4 * items nodes.
    SIZES = [
        ("2,000 messages of 14 nodes", 2000, 2),
        ("2,000 messages of 50 nodes, 100,000 in all", 2000, 11),
    ]

    def test_large_pages_open_and_expand_and_collapse(self):
        figures = []
        for note, message_count, items in self.SIZES:
            with self.subTest(note):
                figures.append(self.measure(note, message_count, items))
        if OPTIONS.out:
            with open(os.path.join(OPTIONS.out, "web_page_figures.txt"), "w") as f:
                f.write("".join(line + "\n" for line in figures))

    def measure(self, note, message_count, items):
        document = large_document(message_count, items)
        structure, leaves, messages = expected_tree(document)
        page = cdp.Page(self.browser)
        path = write_page(self.folder, "large", document)
        started = time.monotonic()
        page.open(url_of(path), timeout=300)
        rendered_ms = page.evaluate(
            "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now()))))")
        wall_ms = (time.monotonic() - started) * 1000
        state = page.evaluate(r"""({
          links: document.querySelectorAll('a[name="nodelink"]').length,
          textvals: document.querySelectorAll('.textval').length,
          count: errorinfo_count,
          warnings: [...document.querySelectorAll('span.pdu img')].filter(
            e => !e.classList.contains('hidden') && e.getAttribute('src') === 'warn.gif').length})""")
        self.assertEqual(state, {"links": structure, "textvals": len(leaves), "count": messages,
                                 "warnings": message_count // 50})
        self.assertNoProblems(page)

        toggle = r"""new Promise(done => {
          const start = performance.now();
          document.getElementById('%s').click();
          const check = () => document.getElementById('hint0').offsetParent === null
              && document.querySelectorAll('div.node.collapsed').length === %d
            ? requestAnimationFrame(() => done(performance.now() - start)) : setTimeout(check, 5);
          setTimeout(check, 0);
        })"""
        collapse_ms = page.evaluate(toggle % ("collapseall", structure), timeout=120)
        expand_ms = page.evaluate(toggle % ("expandall", 0), timeout=120)
        size_kb = os.path.getsize(path) // 1024
        report = (f"{note}: {structure + len(leaves)} nodes, {size_kb} KiB; rendered {rendered_ms:.0f} ms after "
                  f"navigation start ({wall_ms:.0f} ms wall); collapse all {collapse_ms:.0f} ms, "
                  f"expand all {expand_ms:.0f} ms")
        print("\n[figure] " + report, file=sys.stderr)
        return report


class ScreenshotTest(BrowserCase):
    """Pictures to look at, written to --out: the tree, and a marker's text shown."""

    def test_screenshots(self):
        if not OPTIONS.out:
            self.skipTest("no --out folder")
        page = self.open("screenshot", FEATURES_DOCUMENT)
        normal = os.path.join(OPTIONS.out, "web_page.png")
        page.screenshot(normal)
        page.click("#pdu3 img")
        marker = os.path.join(OPTIONS.out, "web_page_error_marker.png")
        page.screenshot(marker)
        page.press_key("Escape", "Escape", 27)
        page.click("#node2")
        collapsed = os.path.join(OPTIONS.out, "web_page_collapsed.png")
        page.screenshot(collapsed)
        for path in (normal, marker, collapsed):
            with open(path, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", path)
        self.assertNoProblems(page)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--berview", required=True, help="the berview program")
    parser.add_argument("--chromium", help="the browser (default: chromium-headless-shell on PATH)")
    parser.add_argument("--out", help="folder for screenshots and figures")
    parser.add_argument("unittest_args", nargs="*")
    OPTIONS = parser.parse_args()
    OPTIONS.chromium = OPTIONS.chromium or cdp.find_browser()
    if not OPTIONS.chromium:
        print("SKIP: chromium-headless-shell is not installed (scripts/install-deps.sh installs it)")
        return SKIP
    if OPTIONS.out:
        os.makedirs(OPTIONS.out, exist_ok=True)
    program = unittest.main(argv=[sys.argv[0], "-v"] + OPTIONS.unittest_args, exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
