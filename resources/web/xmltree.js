// The result page's script. Every value that comes from the document is read with
// textContent, dataset or getAttribute and written with textContent only: the page
// must never turn document text into markup or script.
'use strict';

// The add-info text for the next message, from the latest PRE_PROCESSOR_ADDITIONAL_INFO.
var addinfo = '';
// The latest message marker (1-based; 0 before the first message) and the text each
// marker shows when clicked.
var errorinfo_count = 0;
var errorinfo_array = [];

// State built by the load pass, so that later calls never search the whole page.
var brevikPage = {
  ready: false,
  nodeLinks: [],   // a[name=nodelink] in node-counter order
  pduSpans: [],    // span.pdu in message-counter order
  markers: [],     // the marker image of a message, once it has one
  addInfoTable: null,
  infoBox: null,
};

var COLOR_PATTERN = /^#[0-9A-Fa-f]{6}$/;

function ShowHint() {
  var hint = document.getElementById('hint0');
  if (hint) hint.classList.add('shown');
}

function HideHint() {
  var hint = document.getElementById('hint0');
  if (hint) hint.classList.remove('shown');
}

// Shows the hint, lets it paint, then expands (1) or collapses (0) every node.
function WaitOn(expand) {
  ShowHint();
  var work = function () {
    SetAllNodes(Boolean(expand));
    WaitOff();
  };
  if (document.hidden) {
    setTimeout(work, 0);
  } else {
    requestAnimationFrame(function () {
      setTimeout(work, 0);
    });
  }
}

// Ends a wait; the first call, at the end of the page, runs the load pass.
function WaitOff() {
  if (!brevikPage.ready) {
    brevikPage.ready = true;
    InitPage();
  }
  HideHint();
}

function NodeOfLink(link) {
  var content = link.parentNode;
  return content ? content.parentNode : null;
}

// The nodelink of "node<K>"; an add-info entry may carry the same id, so the
// counter's own list is asked first.
function LinkById(id) {
  var match = /^node([1-9][0-9]*)$/.exec(String(id));
  if (match) {
    var link = brevikPage.nodeLinks[Number(match[1]) - 1];
    if (link && link.id === id) return link;
  }
  var found = document.getElementById(id);
  return found && found.getAttribute('name') === 'nodelink' ? found : null;
}

// The collapsed connector (plus box) comes from main.css, so that a node changes
// one class and no image source.
function SetCollapsed(link, collapsed) {
  var node = NodeOfLink(link);
  if (node) node.classList.toggle('collapsed', collapsed);
}

// Toggles the children of the node whose link has this id.
function cl(id) {
  var link = LinkById(id);
  if (!link) return;
  var node = NodeOfLink(link);
  if (node) SetCollapsed(link, !node.classList.contains('collapsed'));
}

// Only classes change here, with nothing read back from the layout, so the
// browser restyles the page once after the loop.
function SetAllNodes(expand) {
  var links = brevikPage.nodeLinks;
  for (var i = 0; i < links.length; i++) SetCollapsed(links[i], !expand);
}

// The add-info table: the text of each div.addinfoentry by its id.
function AddInfoTable() {
  if (brevikPage.addInfoTable) return brevikPage.addInfoTable;
  var table = new Map();
  var entries = document.querySelectorAll('div.addinfoentry');
  for (var i = 0; i < entries.length; i++) {
    var key = entries[i].getAttribute('id');
    if (key !== null && !table.has(key)) table.set(key, entries[i].textContent);
  }
  brevikPage.addInfoTable = table;
  return table;
}

// The entry's text as it is shown: "~" stood for a blank, backslash-n for a line break.
function AddInfoText(key) {
  var table = AddInfoTable();
  if (!table.has(key)) return null;
  return table.get(key).replace(/~/g, ' ').replace(/\\n/g, '\n');
}

// Opens marker k: the statistics that follow the message act on it.
function SetErrorInfo(k) {
  errorinfo_count = k;
  errorinfo_array[k] = '';
}

function MarkerImage(k) {
  var marker = brevikPage.markers[k];
  if (marker) return marker;
  var span = brevikPage.pduSpans[k - 1];
  if (!span) return null;
  marker = document.createElement('img');
  marker.className = 'errormarker hidden';
  marker.width = 16;
  marker.height = 16;
  marker.dataset.marker = String(k);
  span.appendChild(marker);
  brevikPage.markers[k] = marker;
  return marker;
}

function ApplyStatistics(stats) {
  var k = errorinfo_count;
  if (k === 0) return;
  var existing = brevikPage.markers[k];
  if (existing) existing.classList.add('hidden');
  var input = (stats.dataset.input || '').trim();
  var analyzed = (stats.dataset.analyzed || '').trim();
  var code = (stats.dataset.code || '').trim();
  var description = (stats.dataset.description || '').trim();
  var text = 'input: ' + input + ' bytes / analyzed: ' + analyzed + ' bytes';
  var image = '';
  if (input !== analyzed) image = 'warn.gif';
  if (code !== '200') {
    text += '\nerrorCode: ' + code + ' - ' + description;
    image = 'error.gif';
  }
  if (!image) return;
  errorinfo_array[k] = text;
  var marker = MarkerImage(k);
  if (!marker) return;
  marker.setAttribute('src', image);
  marker.setAttribute('alt', image === 'error.gif' ? 'error' : 'warning');
  marker.classList.remove('hidden');
}

function MakeMarker(element, key, kind, symbol) {
  if (AddInfoText(key) === null) return;
  element.classList.add('marker');
  element.dataset.kind = kind;
  element.textContent = symbol;
  element.setAttribute('title', kind === 'link' ? 'link' : 'information');
}

// A link marker: its text is the add-info entry named by the linkid value.
function SetLink(key, element) {
  if (element) MakeMarker(element, key, 'link', '\u2192');
}

// An information marker: its text is the add-info entry named by the textid value.
function SetInfo(key, element) {
  if (element) MakeMarker(element, key, 'info', 'i');
}

function PaintSwatch(swatch) {
  var colour = swatch.dataset.color || '';
  if (!COLOR_PATTERN.test(colour)) return;
  swatch.style.backgroundColor = colour;
  swatch.classList.add('painted');
}

function InfoBox() {
  if (!brevikPage.infoBox) brevikPage.infoBox = document.querySelector('pre.info');
  return brevikPage.infoBox;
}

function ShowInfo(text, event) {
  var box = InfoBox();
  if (!box) return;
  box.textContent = text;
  box.classList.add('shown');
  var x = event.pageX + 12;
  var y = event.pageY + 12;
  var room = document.documentElement.clientWidth + window.scrollX - box.offsetWidth - 8;
  box.style.left = Math.max(window.scrollX + 4, Math.min(x, room)) + 'px';
  box.style.top = y + 'px';
}

function HideInfo() {
  var box = InfoBox();
  if (box) box.classList.remove('shown');
}

// One listener for the whole page instead of one per node: a page may hold
// 100,000 nodes.
function OnPageClick(event) {
  var target = event.target instanceof Element ? event.target : null;
  if (!target) return;
  var link = target.closest('a[name="nodelink"]');
  if (link) {
    event.preventDefault();
    HideInfo();
    cl(link.id);
    return;
  }
  if (target.classList.contains('errormarker')) {
    var k = Number(target.dataset.marker);
    ShowInfo(errorinfo_array[k] || '', event);
    return;
  }
  if (target.classList.contains('marker')) {
    var key = target.dataset.kind === 'link' ? target.dataset.link : target.dataset.info;
    var text = AddInfoText(key);
    if (text !== null) ShowInfo(text, event);
    return;
  }
  if (!target.closest('pre.info')) HideInfo();
}

function OnKeyDown(event) {
  if (event.key === 'Escape') HideInfo();
}

function InitPage() {
  var items = document.querySelectorAll(
    '.pdu, .setaddinfo, .statistics, .link, .textinfo, .swatch, a[name="nodelink"]');
  for (var i = 0; i < items.length; i++) {
    var item = items[i];
    var classes = item.classList;
    if (item.tagName === 'A') {
      brevikPage.nodeLinks.push(item);
    } else if (classes.contains('pdu')) {
      brevikPage.pduSpans.push(item);
      SetErrorInfo(brevikPage.pduSpans.length);
      var shown = item.parentNode ? item.parentNode.querySelector(':scope > .addinfo') : null;
      if (shown) shown.textContent = addinfo;
      addinfo = '';
    } else if (classes.contains('setaddinfo')) {
      addinfo = item.dataset.addinfo || '';
    } else if (classes.contains('statistics')) {
      ApplyStatistics(item);
    } else if (classes.contains('link')) {
      SetLink(item.dataset.link || '', item);
    } else if (classes.contains('textinfo')) {
      SetInfo(item.dataset.info || '', item);
    } else if (classes.contains('swatch')) {
      PaintSwatch(item);
    }
  }
  // The plus boxes of collapsed nodes come from main.css; loading them now shows
  // the first collapse at once.
  ['ep.gif', 'bp.gif'].forEach(function (name) { new Image().src = name; });
  var expandAll = document.getElementById('expandall');
  var collapseAll = document.getElementById('collapseall');
  if (expandAll) expandAll.addEventListener('click', function () { WaitOn(1); });
  if (collapseAll) collapseAll.addEventListener('click', function () { WaitOn(0); });
  document.addEventListener('click', OnPageClick);
  document.addEventListener('keydown', OnKeyDown);
}
