<?xml version="1.0" encoding="UTF-8"?>
<!--
  Renders the elements of the ADES master definition that hold other elements as LaTeX
  longtables, one per element: its sub-elements in order, whether each is required (R),
  optional (O) or not allowed (two dashes) in a submission and in general use, how often it may
  repeat, and the groups they stand in. Needs the longtable and array packages.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="latexcommon.xslt"/>
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:template match="/">
    <xsl:call-template name="groupTypesTable"/>
  </xsl:template>

  <xsl:template name="groupTypesTable">
    <xsl:apply-templates select="/adesMaster/groupTypes/groupType" mode="groupTypesTable"/>
  </xsl:template>

  <xsl:template match="groupType" mode="groupTypesTable">
    <xsl:text>\paragraph{\texttt{</xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="@name"/>
    </xsl:call-template>
    <xsl:text>}} </xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="normalize-space(doc)"/>
    </xsl:call-template>
    <xsl:for-each select="attribute">
      <xsl:text> Attribute \texttt{</xsl:text>
      <xsl:call-template name="latex">
        <xsl:with-param name="text" select="@name"/>
      </xsl:call-template>
      <xsl:text>} (\texttt{</xsl:text>
      <xsl:call-template name="latex">
        <xsl:with-param name="text" select="@type"/>
      </xsl:call-template>
      <xsl:text>}, </xsl:text>
      <xsl:value-of select="@use"/>
      <xsl:text>).</xsl:text>
    </xsl:for-each>
    <xsl:text>&#10;&#10;</xsl:text>
    <xsl:choose>
      <xsl:when test="anyContent">
        <xsl:text>Any content; ADES does not check it.&#10;&#10;</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:text>\begin{longtable}{>{\ttfamily}p{0.3\textwidth} c c c p{0.3\textwidth}}&#10;</xsl:text>
        <xsl:text>\hline&#10;\textrm{\textbf{Sub-element}} &amp; \textbf{Submit} &amp; \textbf{General} &amp; \textbf{Repeats} &amp; \textbf{Group} \\&#10;\hline&#10;\endhead&#10;</xsl:text>
        <xsl:apply-templates select="sequence/* | choice/* | all/* | anyOf/*" mode="item">
          <xsl:with-param name="depth" select="0"/>
        </xsl:apply-templates>
        <xsl:text>\hline&#10;\end{longtable}&#10;&#10;</xsl:text>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- what the group around an item means -->
  <xsl:template name="groupNote">
    <xsl:choose>
      <xsl:when test="parent::choice">one of these</xsl:when>
      <xsl:when test="parent::anyOf">one or more of these, in order</xsl:when>
      <xsl:when test="parent::all">any order</xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="indent">
    <xsl:param name="depth"/>
    <xsl:if test="$depth &gt; 0">
      <xsl:text>\quad </xsl:text>
      <xsl:call-template name="indent">
        <xsl:with-param name="depth" select="$depth - 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="row">
    <xsl:param name="depth"/>
    <xsl:param name="label"/>
    <xsl:call-template name="indent">
      <xsl:with-param name="depth" select="$depth"/>
    </xsl:call-template>
    <xsl:value-of select="$label"/>
    <xsl:text> &amp; </xsl:text>
    <xsl:call-template name="requirementMark">
      <xsl:with-param name="flavour" select="'submit'"/>
    </xsl:call-template>
    <xsl:text> &amp; </xsl:text>
    <xsl:call-template name="requirementMark">
      <xsl:with-param name="flavour" select="'general'"/>
    </xsl:call-template>
    <xsl:text> &amp; </xsl:text>
    <xsl:choose>
      <xsl:when test="@maxOccurs = 'unbounded'">any</xsl:when>
      <xsl:when test="@maxOccurs">
        <xsl:value-of select="@maxOccurs"/>
      </xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
    <xsl:text> &amp; </xsl:text>
    <xsl:call-template name="groupNote"/>
    <xsl:text> \\&#10;</xsl:text>
  </xsl:template>

  <xsl:template match="child" mode="item">
    <xsl:param name="depth"/>
    <xsl:call-template name="row">
      <xsl:with-param name="depth" select="$depth"/>
      <xsl:with-param name="label">
        <xsl:call-template name="latex">
          <xsl:with-param name="text" select="@name"/>
        </xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="sequence | choice | all | anyOf" mode="item">
    <xsl:param name="depth"/>
    <xsl:call-template name="row">
      <xsl:with-param name="depth" select="$depth"/>
      <xsl:with-param name="label">
        <xsl:choose>
          <xsl:when test="self::sequence">\textrm{\emph{together:}}</xsl:when>
          <xsl:when test="self::choice">\textrm{\emph{one of:}}</xsl:when>
          <xsl:when test="self::anyOf">\textrm{\emph{one or more of, in order:}}</xsl:when>
          <xsl:otherwise>\textrm{\emph{in any order:}}</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
    <xsl:apply-templates select="*" mode="item">
      <xsl:with-param name="depth" select="$depth + 1"/>
    </xsl:apply-templates>
  </xsl:template>
</xsl:stylesheet>
