<?xml version="1.0" encoding="UTF-8"?>
<!--
  Renders the leaf elements of the ADES master definition as a LaTeX longtable: the element,
  its value type, the ADES version that introduced it, the elements that can hold it and its
  description. Needs the longtable and array packages.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="latexcommon.xslt"/>
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:template match="/">
    <xsl:call-template name="elementsTable"/>
  </xsl:template>

  <xsl:template name="elementsTable">
    <xsl:text>\begin{longtable}{>{\ttfamily}p{0.14\textwidth} >{\ttfamily}p{0.17\textwidth} p{0.05\textwidth} >{\ttfamily}p{0.16\textwidth} p{0.36\textwidth}}&#10;</xsl:text>
    <xsl:text>\hline&#10;\textrm{\textbf{Element}} &amp; \textrm{\textbf{Type}} &amp; \textbf{Since} &amp; \textrm{\textbf{Held by}} &amp; \textbf{Description} \\&#10;\hline&#10;\endhead&#10;</xsl:text>
    <xsl:apply-templates select="/adesMaster/elements/element" mode="elementsTable"/>
    <xsl:text>\hline&#10;\end{longtable}&#10;</xsl:text>
  </xsl:template>

  <xsl:template match="element" mode="elementsTable">
    <xsl:variable name="name" select="@name"/>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@name"/>
    </xsl:call-template>
    <xsl:text> &amp; </xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@type"/>
    </xsl:call-template>
    <xsl:value-of select="concat(' &amp; ', @since, ' &amp; ')"/>
    <xsl:for-each select="/adesMaster/groupTypes/groupType[.//child/@name = $name]">
      <xsl:if test="position() &gt; 1">, </xsl:if>
      <xsl:call-template name="latex">
        <xsl:with-param name="text" select="@name"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:text> &amp; </xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="normalize-space(doc)"/>
    </xsl:call-template>
    <xsl:text> \\&#10;</xsl:text>
  </xsl:template>
</xsl:stylesheet>
