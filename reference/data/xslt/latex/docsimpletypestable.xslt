<?xml version="1.0" encoding="UTF-8"?>
<!--
  Renders the value types of the ADES master definition as a LaTeX longtable: the type, its
  base type, its allowed values, pattern or bounds, and its description. Needs the longtable
  and array packages.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="latexcommon.xslt"/>
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:template match="/">
    <xsl:call-template name="simpleTypesTable"/>
  </xsl:template>

  <xsl:template name="simpleTypesTable">
    <xsl:text>\begin{longtable}{>{\ttfamily}p{0.17\textwidth} >{\ttfamily}p{0.1\textwidth} p{0.38\textwidth} p{0.27\textwidth}}&#10;</xsl:text>
    <xsl:text>\hline&#10;\textrm{\textbf{Type}} &amp; \textrm{\textbf{Base}} &amp; \textbf{Values} &amp; \textbf{Description} \\&#10;\hline&#10;\endhead&#10;</xsl:text>
    <xsl:apply-templates select="/adesMaster/simpleTypes/simpleType" mode="simpleTypesTable"/>
    <xsl:text>\hline&#10;\end{longtable}&#10;</xsl:text>
  </xsl:template>

  <xsl:template match="simpleType" mode="simpleTypesTable">
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@name"/>
    </xsl:call-template>
    <xsl:text> &amp; </xsl:text>
    <xsl:value-of select="@base"/>
    <xsl:text> &amp; </xsl:text>
    <xsl:variable name="common" select="*[not(self::doc)][not(@submit or @general)]"/>
    <xsl:variable name="submitOnly" select="*[not(self::doc)][@general = 'forbidden']"/>
    <xsl:call-template name="facets">
      <xsl:with-param name="facets" select="$common"/>
    </xsl:call-template>
    <xsl:call-template name="facets">
      <xsl:with-param name="facets" select="$submitOnly"/>
      <xsl:with-param name="label" select="'submission only:'"/>
      <xsl:with-param name="afterOthers" select="boolean($common)"/>
    </xsl:call-template>
    <xsl:call-template name="facets">
      <xsl:with-param name="facets" select="*[not(self::doc)][@submit = 'forbidden']"/>
      <xsl:with-param name="label" select="'general only:'"/>
      <xsl:with-param name="afterOthers" select="boolean($common | $submitOnly)"/>
    </xsl:call-template>
    <xsl:text> &amp; </xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="normalize-space(doc)"/>
    </xsl:call-template>
    <xsl:text> \\&#10;</xsl:text>
  </xsl:template>

  <!-- facets separated by semicolons, after an optional label -->
  <xsl:template name="facets">
    <xsl:param name="facets"/>
    <xsl:param name="label" select="''"/>
    <xsl:param name="afterOthers" select="false()"/>
    <xsl:if test="$facets">
      <xsl:if test="$afterOthers">; </xsl:if>
      <xsl:if test="$label != ''">
        <xsl:value-of select="concat('\emph{', $label, '} ')"/>
      </xsl:if>
      <xsl:for-each select="$facets">
        <xsl:if test="position() &gt; 1">; </xsl:if>
        <xsl:apply-templates select="." mode="facet"/>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <xsl:template match="enumeration" mode="facet">
    <xsl:text>\texttt{</xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@value"/>
    </xsl:call-template>
    <xsl:text>}</xsl:text>
    <xsl:if test="doc">
      <xsl:text> (</xsl:text>
      <xsl:call-template name="latex">
        <xsl:with-param name="text" select="normalize-space(doc)"/>
      </xsl:call-template>
      <xsl:text>)</xsl:text>
    </xsl:if>
  </xsl:template>

  <xsl:template match="pattern" mode="facet">
    <xsl:text>pattern \texttt{</xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@value"/>
    </xsl:call-template>
    <xsl:text>}</xsl:text>
  </xsl:template>

  <xsl:template match="*" mode="facet">
    <xsl:variable name="bound">
      <xsl:choose>
        <xsl:when test="self::minInclusive">at least</xsl:when>
        <xsl:when test="self::maxInclusive">at most</xsl:when>
        <xsl:when test="self::minExclusive">more than</xsl:when>
        <xsl:when test="self::maxExclusive">less than</xsl:when>
        <xsl:when test="self::minLength">length at least</xsl:when>
        <xsl:when test="self::maxLength">length at most</xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="local-name()"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:value-of select="concat($bound, ' ')"/>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@value"/>
    </xsl:call-template>
  </xsl:template>
</xsl:stylesheet>
