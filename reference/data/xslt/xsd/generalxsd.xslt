<?xml version="1.0" encoding="UTF-8"?>
<!--
  Derives the general schema: everything ADES can hold, including what archives add
  (compact, without descriptions) from the ADES master definition. Apply it to xml/adesmaster.xml.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="xsdcommon.xslt"/>
  <xsl:param name="flavour" select="'general'"/>
  <xsl:param name="human" select="false()"/>
</xsl:stylesheet>
