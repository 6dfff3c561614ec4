<?xml version="1.0" encoding="UTF-8"?>
<!--
  Renders the whole ADES master definition as a LaTeX document: its description, the
  elements that hold other elements with their sub-elements, the leaf elements and the value
  types. Compile the output with pdflatex.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="docgrouptypestable.xslt"/>
  <xsl:import href="docelementstable.xslt"/>
  <xsl:import href="docsimpletypestable.xslt"/>
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:template match="/">
    <xsl:text>\documentclass[a4paper,10pt]{article}
\usepackage[T1]{fontenc}
\usepackage[utf8]{inputenc}
\usepackage[margin=2cm]{geometry}
\usepackage{longtable}
\usepackage{array}
\setlength{\parindent}{0pt}
\setlength{\parskip}{0.5em}
\title{</xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="normalize-space(/adesMaster/title)"/>
    </xsl:call-template>
    <xsl:text>}
\date{Versions </xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="/adesMaster/@versions"/>
    </xsl:call-template>
    <xsl:text>}
\begin{document}
\maketitle

</xsl:text>
    <xsl:call-template name="latex">
      <xsl:with-param name="text" select="normalize-space(/adesMaster/doc)"/>
    </xsl:call-template>
    <xsl:text>

In the tables, R marks a required item, O an optional one and -- an item that is not allowed;
the Submit column is the submission flavour, the General column everything ADES can hold.

\section{Elements that hold other elements}

</xsl:text>
    <xsl:call-template name="groupTypesTable"/>
    <xsl:text>\section{Elements}

</xsl:text>
    <xsl:call-template name="elementsTable"/>
    <xsl:text>
\section{Value types}

</xsl:text>
    <xsl:call-template name="simpleTypesTable"/>
    <xsl:text>
\end{document}
</xsl:text>
  </xsl:template>
</xsl:stylesheet>
