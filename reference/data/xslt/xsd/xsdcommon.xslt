<?xml version="1.0" encoding="UTF-8"?>
<!--
  Derives an XML Schema for one flavour of ADES from the master definition
  (xml/adesmaster.xml). The four schema stylesheets import this one and set its parameters:

    flavour   'submit' (what a submission may hold) or 'general' (everything ADES can hold)
    human     true() adds the definition's descriptions as documentation annotations

  Items forbidden in the flavour are left out. Every groupType becomes a named complex type
  (NAMEType); the root element ades is the only global element. An anyOf group, "one or more
  of these items in this order", becomes a choice of sequences: the k-th sequence starts with
  the k-th item and may continue with any of the later ones.
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xsl:output method="xml" indent="yes" encoding="UTF-8"/>

  <xsl:param name="flavour" select="'general'"/>
  <xsl:param name="human" select="false()"/>

  <xsl:key name="groupType" match="/adesMaster/groupTypes/groupType" use="@name"/>
  <xsl:key name="element" match="/adesMaster/elements/element" use="@name"/>

  <xsl:template match="/">
    <xsl:apply-templates select="adesMaster"/>
  </xsl:template>

  <xsl:template match="adesMaster">
    <xs:schema>
      <xsl:comment>
        <xsl:value-of select="concat(' Generated from the ADES master definition: the ', $flavour,
                                     ' flavour for ADES versions ', @versions, '. Do not edit. ')"/>
      </xsl:comment>
      <xsl:call-template name="documentation">
        <xsl:with-param name="text" select="concat(title, ' (', $flavour, ' flavour). ', doc)"/>
      </xsl:call-template>
      <xsl:for-each select="groupTypes/groupType[not(@name = /adesMaster/groupTypes//child/@name)]">
        <xs:element name="{@name}" type="{@name}Type"/>
      </xsl:for-each>
      <xsl:if test="$human">
        <xsl:comment> Elements that hold other elements </xsl:comment>
      </xsl:if>
      <xsl:apply-templates select="groupTypes/groupType"/>
      <xsl:if test="$human">
        <xsl:comment> Value types </xsl:comment>
      </xsl:if>
      <xsl:apply-templates select="simpleTypes/simpleType"/>
    </xs:schema>
  </xsl:template>

  <!-- the requirement word of the context item in this flavour -->
  <xsl:template name="requirement">
    <xsl:choose>
      <xsl:when test="@*[name() = $flavour]">
        <xsl:value-of select="@*[name() = $flavour]"/>
      </xsl:when>
      <xsl:when test="@use">
        <xsl:value-of select="@use"/>
      </xsl:when>
      <xsl:otherwise>required</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="documentation">
    <xsl:param name="text" select="doc"/>
    <xsl:if test="$human and normalize-space($text) != ''">
      <xs:annotation>
        <xs:documentation xml:lang="en">
          <xsl:value-of select="normalize-space($text)"/>
        </xs:documentation>
      </xs:annotation>
    </xsl:if>
  </xsl:template>

  <!-- minOccurs and maxOccurs of a particle; an override of '' keeps the item's own use -->
  <xsl:template name="occurrences">
    <xsl:param name="use"/>
    <xsl:param name="minOccurs"/>
    <xsl:choose>
      <xsl:when test="$minOccurs = '0' or ($minOccurs = '' and $use = 'optional')">
        <xsl:attribute name="minOccurs">0</xsl:attribute>
      </xsl:when>
    </xsl:choose>
    <xsl:if test="@maxOccurs">
      <xsl:attribute name="maxOccurs">
        <xsl:value-of select="@maxOccurs"/>
      </xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template match="groupType">
    <xs:complexType name="{@name}Type">
      <xsl:if test="anyContent">
        <xsl:attribute name="mixed">true</xsl:attribute>
      </xsl:if>
      <xsl:call-template name="documentation"/>
      <xsl:apply-templates select="sequence | choice | all | anyOf | anyContent" mode="particle">
        <xsl:with-param name="minOccurs" select="'1'"/>
      </xsl:apply-templates>
      <xsl:apply-templates select="attribute"/>
    </xs:complexType>
  </xsl:template>

  <xsl:template match="attribute">
    <xs:attribute name="{@name}" type="{@type}">
      <xsl:if test="@use = 'required'">
        <xsl:attribute name="use">required</xsl:attribute>
      </xsl:if>
    </xs:attribute>
  </xsl:template>

  <xsl:template match="anyContent" mode="particle">
    <xs:sequence>
      <xs:any minOccurs="0" maxOccurs="unbounded" processContents="skip"/>
    </xs:sequence>
  </xsl:template>

  <xsl:template match="child" mode="particle">
    <xsl:param name="minOccurs" select="''"/>
    <xsl:variable name="use">
      <xsl:call-template name="requirement"/>
    </xsl:variable>
    <xsl:if test="$use != 'forbidden'">
      <xsl:variable name="definition" select="key('groupType', @name) | key('element', @name)"/>
      <xs:element name="{@name}">
        <xsl:attribute name="type">
          <xsl:choose>
            <xsl:when test="key('groupType', @name)">
              <xsl:value-of select="concat(@name, 'Type')"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="key('element', @name)/@type"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:call-template name="occurrences">
          <xsl:with-param name="use" select="$use"/>
          <xsl:with-param name="minOccurs" select="$minOccurs"/>
        </xsl:call-template>
        <xsl:call-template name="documentation">
          <xsl:with-param name="text" select="$definition/doc"/>
        </xsl:call-template>
      </xs:element>
    </xsl:if>
  </xsl:template>

  <xsl:template match="sequence | choice | all" mode="particle">
    <xsl:param name="minOccurs" select="''"/>
    <xsl:variable name="use">
      <xsl:call-template name="requirement"/>
    </xsl:variable>
    <xsl:if test="$use != 'forbidden'">
      <xsl:element name="xs:{local-name()}">
        <xsl:call-template name="occurrences">
          <xsl:with-param name="use" select="$use"/>
          <xsl:with-param name="minOccurs" select="$minOccurs"/>
        </xsl:call-template>
        <xsl:apply-templates select="*" mode="particle"/>
      </xsl:element>
    </xsl:if>
  </xsl:template>

  <xsl:template match="anyOf" mode="particle">
    <xsl:param name="minOccurs" select="''"/>
    <xsl:variable name="use">
      <xsl:call-template name="requirement"/>
    </xsl:variable>
    <xsl:if test="$use != 'forbidden'">
      <xsl:variable name="items"
                    select="*[not(@*[name() = $flavour] = 'forbidden'
                                  or (not(@*[name() = $flavour]) and @use = 'forbidden'))]"/>
      <xsl:if test="$human">
        <xsl:comment>
          <xsl:text> one or more of: </xsl:text>
          <xsl:for-each select="$items//child">
            <xsl:value-of select="concat(@name, ' ')"/>
          </xsl:for-each>
          <xsl:text>(in this order) </xsl:text>
        </xsl:comment>
      </xsl:if>
      <xs:choice>
        <xsl:call-template name="occurrences">
          <xsl:with-param name="use" select="$use"/>
          <xsl:with-param name="minOccurs" select="$minOccurs"/>
        </xsl:call-template>
        <xsl:for-each select="$items">
          <xsl:variable name="index" select="position()"/>
          <xs:sequence>
            <xsl:apply-templates select="." mode="particle">
              <xsl:with-param name="minOccurs" select="'1'"/>
            </xsl:apply-templates>
            <xsl:apply-templates select="$items[position() &gt; $index]" mode="particle">
              <xsl:with-param name="minOccurs" select="'0'"/>
            </xsl:apply-templates>
          </xs:sequence>
        </xsl:for-each>
      </xs:choice>
    </xsl:if>
  </xsl:template>

  <xsl:template match="simpleType">
    <xs:simpleType name="{@name}">
      <xsl:call-template name="documentation"/>
      <xs:restriction base="xs:{@base}">
        <xsl:apply-templates mode="facet"
                             select="*[not(self::doc)]
                                      [not(@*[name() = $flavour] = 'forbidden'
                                           or (not(@*[name() = $flavour]) and @use = 'forbidden'))]"/>
      </xs:restriction>
    </xs:simpleType>
  </xsl:template>

  <xsl:template match="*" mode="facet">
    <xsl:element name="xs:{local-name()}">
      <xsl:attribute name="value">
        <xsl:value-of select="@value"/>
      </xsl:attribute>
      <xsl:call-template name="documentation"/>
    </xsl:element>
  </xsl:template>
</xsl:stylesheet>
