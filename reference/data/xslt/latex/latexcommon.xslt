<?xml version="1.0" encoding="UTF-8"?>
<!--
  Shared by the documentation stylesheets: LaTeX escaping and the requirement marks of the
  master definition's items.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:variable name="newline" select="'&#10;'"/>
  <xsl:variable name="latexSpecials" select="'\{}$&amp;#^_%~'"/>

  <!-- $text with LaTeX's special characters escaped. Splits long texts in halves so that the
       recursion stays shallow. -->
  <xsl:template name="latex">
    <xsl:param name="text"/>
    <xsl:variable name="length" select="string-length($text)"/>
    <xsl:choose>
      <xsl:when test="translate($text, $latexSpecials, '') = $text">
        <xsl:value-of select="$text"/>
      </xsl:when>
      <xsl:when test="$length = 1">
        <xsl:choose>
          <xsl:when test="$text = '\'">\textbackslash{}</xsl:when>
          <xsl:when test="$text = '^'">\textasciicircum{}</xsl:when>
          <xsl:when test="$text = '~'">\textasciitilde{}</xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="concat('\', $text)"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="half" select="floor($length div 2)"/>
        <xsl:call-template name="latex">
          <xsl:with-param name="text" select="substring($text, 1, $half)"/>
        </xsl:call-template>
        <xsl:call-template name="latex">
          <xsl:with-param name="text" select="substring($text, $half + 1)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- R (required), O (optional) or - (not allowed) for the context item in one flavour -->
  <xsl:template name="requirementMark">
    <xsl:param name="flavour"/>
    <xsl:variable name="use">
      <xsl:choose>
        <xsl:when test="@*[name() = $flavour]">
          <xsl:value-of select="@*[name() = $flavour]"/>
        </xsl:when>
        <xsl:when test="@use">
          <xsl:value-of select="@use"/>
        </xsl:when>
        <xsl:otherwise>required</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$use = 'required'">R</xsl:when>
      <xsl:when test="$use = 'optional'">O</xsl:when>
      <xsl:otherwise>--</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
