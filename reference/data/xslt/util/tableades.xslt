<?xml version="1.0" encoding="UTF-8"?>
<!--
  Flattens the ADES master definition (xml/adesmaster.xml) into the lines from which the
  toolkit builds its master tables. One line per fact, words separated by blanks:

    top NAME                                          the entries of element NAME follow
    element NAME is REQUIREMENT                       a possible sub-element, in document order
    open KIND is REQUIREMENT                          a nested group begins (KIND: sequence,
                                                      choice, all, anyOf)
    close                                             the innermost open group ends
    psv kind RECORD name NAME width W justify J decimal D
                                                      one default column of a PSV record kind
    text NAME                                         leaf element NAME holds text, not a
                                                      number (its PSV column is never laid out
                                                      on a decimal point)

  Every groupType gets a "top" line, and so does every element that an obsContext can hold,
  so that readers can look up any context item. The items of a groupType's own content model
  follow its "top" line directly; groups nested inside it are bracketed by "open" and "close".

  An element's REQUIREMENT is "required" only when the element must always be present in its
  parent: it is required itself, and no group around it is optional, a choice or an anyOf.
  The tables describe the general flavour (everything ADES can hold); pass the parameter
  flavour='submit' for the submission flavour.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:param name="flavour" select="'general'"/>

  <xsl:variable name="newline" select="'&#10;'"/>

  <xsl:template match="/">
    <xsl:apply-templates select="adesMaster/groupTypes/groupType"/>
    <xsl:for-each select="adesMaster/groupTypes/groupType[@name = 'obsContext']//child
                          [not(@name = /adesMaster/groupTypes/groupType/@name)]">
      <xsl:value-of select="concat('top ', @name, $newline)"/>
    </xsl:for-each>
    <xsl:apply-templates select="adesMaster/psvLayouts/psvLayout/column"/>
    <xsl:for-each select="adesMaster/elements/element">
      <xsl:variable name="base" select="/adesMaster/simpleTypes/simpleType[@name = current()/@type]/@base"/>
      <xsl:if test="not($base = 'decimal' or $base = 'double' or $base = 'integer'
                        or $base = 'nonNegativeInteger')">
        <xsl:value-of select="concat('text ', @name, $newline)"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="groupType">
    <xsl:value-of select="concat('top ', @name, $newline)"/>
    <xsl:apply-templates select="sequence/* | choice/* | all/*"/>
  </xsl:template>

  <xsl:template match="child">
    <xsl:if test="not(@*[name() = $flavour] = 'forbidden'
                      or (not(@*[name() = $flavour]) and @use = 'forbidden'))">
      <xsl:variable name="ownRequired"
                    select="@*[name() = $flavour] = 'required'
                            or (not(@*[name() = $flavour]) and @use = 'required')"/>
      <!-- the groups around this child, up to the groupType -->
      <xsl:variable name="groups" select="ancestor::*[ancestor::groupType]"/>
      <xsl:variable name="alwaysPresent"
                    select="$ownRequired
                            and not($groups[self::choice or self::anyOf])
                            and not($groups[not(parent::groupType)]
                                    [not(@*[name() = $flavour] = 'required'
                                         or (not(@*[name() = $flavour]) and @use = 'required'))])"/>
      <xsl:value-of select="concat('element ', @name, ' is ')"/>
      <xsl:choose>
        <xsl:when test="$alwaysPresent">required</xsl:when>
        <xsl:otherwise>optional</xsl:otherwise>
      </xsl:choose>
      <xsl:value-of select="$newline"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="sequence | choice | all | anyOf">
    <xsl:if test="not(@*[name() = $flavour] = 'forbidden'
                      or (not(@*[name() = $flavour]) and @use = 'forbidden'))">
      <xsl:value-of select="concat('open ', local-name(), ' is ')"/>
      <xsl:choose>
        <xsl:when test="@*[name() = $flavour] = 'required'
                        or (not(@*[name() = $flavour]) and @use = 'required')">required</xsl:when>
        <xsl:otherwise>optional</xsl:otherwise>
      </xsl:choose>
      <xsl:value-of select="$newline"/>
      <xsl:apply-templates select="*"/>
      <xsl:value-of select="concat('close', $newline)"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="column">
    <xsl:value-of select="concat('psv kind ', ../@record, ' name ', @name, ' width ', @width,
                                 ' justify ', @justify, ' decimal ', @decimal, $newline)"/>
  </xsl:template>

  <xsl:template match="anyContent"/>
</xsl:stylesheet>
