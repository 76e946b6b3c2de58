<?xml version="1.0" encoding="UTF-8"?>
<!--
  The result document as one HTML page: a tree of nodes that xmltree.js expands and
  collapses. Document values only ever travel as escaped element text or data-*
  attributes, which the page script reads with textContent and dataset.

  The node and message numbers come from two counters of the program that runs the
  transform (namespace urn:brevik:xtreeview, bound to "counter"): each is called
  once per node, in document order, and bound to a variable at the top of the node's
  template, so nothing counts preceding nodes.
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:counter="urn:brevik:xtreeview"
                exclude-result-prefixes="counter">

  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>

  <!--
    Tree-line images, one per ancestor from depth 2 down. A deep document has about
    depth*depth/2 of them, so they travel as one fixed markup string per node instead
    of one result element each: 5,000 levels would otherwise need gigabytes. These two
    constants are the only text written unescaped besides the doctype.
  -->
  <xsl:variable name="lineGoesOn" select="'&lt;img src=&quot;c.gif&quot;&gt;'"/>
  <xsl:variable name="lineEnded" select="'&lt;img src=&quot;s.gif&quot;&gt;'"/>

  <!--
    True: only what the root's children render, without the page around them. The
    program renders a large document one child of the root at a time this way, and
    takes the page around them from a whole-document run on a tiny document.
  -->
  <xsl:param name="fragment" select="false()"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$fragment">
        <xsl:apply-templates select="/*/*" mode="top"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="page"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="page">
    <xsl:text disable-output-escaping="yes">&lt;!DOCTYPE html&gt;&#10;</xsl:text>
    <html>
      <head>
        <meta charset="utf-8"/>
        <!-- The hashes are sha256 of the two inline scripts below, byte for byte. -->
        <meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'self' 'sha256-NkkYgjW9oT+WJOI13f30D+9lpsexpo7zYUrkZ0ZxUQM=' 'sha256-LqgUxyovNFa0In0H0yGBHc/p+0hOLye1c9VMN8IHC0w='; style-src 'self'; img-src 'self'"/>
        <title>Tessaly - Result</title>
        <link rel="stylesheet" type="text/css" href="main.css" media="all"/>
        <script src="xmltree.js"></script>
      </head>
      <xsl:text>&#10;</xsl:text>
      <body>
        <pre id="info" class="info">x</pre>
        <xsl:text>&#10;</xsl:text>
        <table class="frame_bkgnd" width="100%">
          <tr>
            <td class="headline">Tessaly - Result</td>
            <td><span id="hint0" class="hint">..... please wait .....</span></td>
            <td>
              <img src="expand.gif" width="82" height="21" class="button" id="expandall" alt="Expand all"/>
              <img src="collapse.gif" width="82" height="21" class="button" id="collapseall" alt="Collapse all"/>
            </td>
          </tr>
        </table>
        <xsl:text>&#10;</xsl:text>
        <script>ShowHint();</script>
        <xsl:text>&#10;</xsl:text>
        <table>
          <tr>
            <td class="text" nowrap="nowrap">
              <xsl:apply-templates select="/*/*" mode="top"/>
            </td>
          </tr>
        </table>
        <xsl:text>&#10;</xsl:text>
        <script>window.focus(); WaitOff();</script>
        <xsl:text>&#10;</xsl:text>
      </body>
    </html>
  </xsl:template>

  <!-- A child of the root: a section or a message. -->
  <xsl:template match="*" mode="top">
    <xsl:variable name="name" select="translate(local-name(), $lower, $upper)"/>
    <xsl:choose>
      <xsl:when test="$name = 'TESSALY_INFORMATION'">
        <xsl:apply-templates select="*" mode="information"/>
      </xsl:when>
      <xsl:when test="$name = 'TESSALYREQUESTINPUTDATA'"/>
      <xsl:when test="$name = 'TESSALYREQUESTADDINFO'">
        <xsl:for-each select="*">
          <div class="addinfoentry" id="{name()}"><xsl:value-of select="translate(., ' ', '~')"/></div>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="." mode="node">
          <xsl:with-param name="message" select="true()"/>
        </xsl:apply-templates>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The blocks of a TESSALY_INFORMATION section. -->
  <xsl:template match="*" mode="information">
    <xsl:variable name="name" select="translate(local-name(), $lower, $upper)"/>
    <xsl:choose>
      <xsl:when test="$name = 'PRE_PROCESSOR_ADDITIONAL_INFO'">
        <span class="setaddinfo">
          <xsl:attribute name="data-addinfo">
            <xsl:text> [</xsl:text>
            <xsl:for-each select="*">
              <xsl:if test="position() != 1"> - </xsl:if>
              <xsl:value-of select="."/>
            </xsl:for-each>
            <xsl:text>]  </xsl:text>
          </xsl:attribute>
        </span>
      </xsl:when>
      <xsl:when test="$name = 'DECODER_STATISTICS'">
        <span class="statistics"
              data-input="{*[translate(local-name(), $lower, $upper) = 'INPUT_DATA_LENGTH']}"
              data-analyzed="{*[translate(local-name(), $lower, $upper) = 'ANALYZED_DATA_LENGTH']}"
              data-code="{*[translate(local-name(), $lower, $upper) = 'ERROR_CODE']}"
              data-description="{*[translate(local-name(), $lower, $upper) = 'ERROR_DESCRIPTION']}"></span>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!--
    A node of a message; the message itself when $message. $lines is the markup of its
    tree lines (ancestors at depth 2 and below); it is last among its sibling elements
    when it is the last of the elements its parent applies templates to.
  -->
  <xsl:template match="*" mode="node">
    <xsl:param name="message"/>
    <xsl:param name="lines"/>
    <xsl:variable name="last" select="position() = last()"/>
    <xsl:choose>
      <xsl:when test="*">
        <xsl:variable name="number" select="counter:next-node()"/>
        <div class="node">
          <div class="content">
            <xsl:value-of select="$lines" disable-output-escaping="yes"/>
            <a name="nodelink" href="#x" id="node{$number}">
              <xsl:if test="not($message)">
                <xsl:choose>
                  <xsl:when test="$last"><img src="em.gif"/></xsl:when>
                  <xsl:otherwise><img src="bm.gif"/></xsl:otherwise>
                </xsl:choose>
              </xsl:if>
              <img src="fm.gif"/>
            </a>
            <xsl:choose>
              <xsl:when test="$message">
                <xsl:variable name="pdu" select="counter:next-message()"/>
                <span class="addinfo"></span>
                <b><xsl:value-of select="name()"/></b>
                <span id="pdu{$pdu}" class="pdu"></span>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="name()"/>
              </xsl:otherwise>
            </xsl:choose>
            <xsl:apply-templates select="@*" mode="attribute"/>
          </div>
          <xsl:choose>
            <xsl:when test="$message">
              <xsl:apply-templates select="*" mode="node"/>
            </xsl:when>
            <xsl:when test="$last">
              <xsl:apply-templates select="*" mode="node">
                <xsl:with-param name="lines" select="concat($lines, $lineEnded)"/>
              </xsl:apply-templates>
            </xsl:when>
            <xsl:otherwise>
              <xsl:apply-templates select="*" mode="node">
                <xsl:with-param name="lines" select="concat($lines, $lineGoesOn)"/>
              </xsl:apply-templates>
            </xsl:otherwise>
          </xsl:choose>
        </div>
      </xsl:when>
      <xsl:otherwise>
        <div class="node">
          <xsl:value-of select="$lines" disable-output-escaping="yes"/>
          <xsl:if test="not($message)">
            <xsl:choose>
              <xsl:when test="$last"><img src="e.gif"/></xsl:when>
              <xsl:otherwise><img src="b.gif"/></xsl:otherwise>
            </xsl:choose>
          </xsl:if>
          <span class="text">
            <xsl:value-of select="name()"/>
            <xsl:if test="@pos">
              <span class="pos"> [<xsl:value-of select="@pos"/>]</span>
            </xsl:if>
            <xsl:text>:</xsl:text>
          </span>
          <span class="textval"><xsl:value-of select="."/></span>
          <xsl:if test="self::Color or self::RGB_Intensity">
            <xsl:call-template name="swatch"/>
          </xsl:if>
          <xsl:apply-templates select="@*" mode="leaf-attribute"/>
        </div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A colour square for a Color (stored blue-green-red) or RGB_Intensity leaf. -->
  <xsl:template name="swatch">
    <xsl:if test="string-length(.) = 6 and translate(., '0123456789abcdefABCDEF', '') = ''">
      <xsl:choose>
        <xsl:when test="name() = 'Color'">
          <span class="swatch" data-color="#{substring(., 5, 2)}{substring(., 3, 2)}{substring(., 1, 2)}"></span>
        </xsl:when>
        <xsl:when test="name() = 'RGB_Intensity'">
          <span class="swatch" data-color="#{.}"></span>
        </xsl:when>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!--
    Attributes. The decoder's position attributes other than pos render nothing; they
    are matched by name, which the processor looks up in a table, so that the prefix
    tests below run only for the rare others. A leaf shows pos beside its name.
  -->
  <xsl:template match="@datlen | @lenpos | @datpos" mode="attribute"/>
  <xsl:template match="@pos | @datlen | @lenpos | @datpos" mode="leaf-attribute"/>
  <xsl:template match="@*" mode="leaf-attribute" priority="-1">
    <xsl:apply-templates select="." mode="attribute"/>
  </xsl:template>

  <xsl:template match="@*" mode="attribute" priority="-1">
    <xsl:choose>
      <xsl:when test="name() = 'pos'">
        <xsl:text> </xsl:text>
        <span class="pos">[<xsl:value-of select="."/>]</span>
      </xsl:when>
      <xsl:when test="starts-with(name(), 'dr')">
        <span class="textadd"><xsl:text> </xsl:text><xsl:value-of select="."/></span>
      </xsl:when>
      <xsl:when test="starts-with(name(), 'linkid')">
        <span class="link" data-link="{.}"></span>
      </xsl:when>
      <xsl:when test="starts-with(name(), 'textid')">
        <span class="textinfo" data-info="{.}"></span>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
