/*
 * Builds the English and German interface texts once, as maps from key to text, into the constant
 * STRINGS, and hands out one of its two sets by language code. A caller asks get_strings for a
 * set, then looks a key up with operator[], which throws for a missing key rather than returning
 * an empty text. Texts with "{count}", "{file}" and similar markers are stored unfilled; callers
 * fill them by name with fill_placeholder. keys() lists the keys in the map's sorted order.
 */
#include "i18n/strings.hpp"

#include <stdexcept>
#include <utility>

#include "i18n/maker.hpp"

namespace vantiro::i18n {

namespace {

// Concatenates two views into a new string; used where a literal meets a string_view constant,
// which operator+ cannot join.
std::string joined(std::string_view first, std::string_view second) {
    std::string out(first);
    out += second;
    return out;
}

// The English texts. Each key needs its counterpart in german(), since callers look up the same
// key in either set and operator[] throws when it is absent.
StringSet english() {
    // A map built from an initializer list keeps only the first of equal keys, so a key written
    // twice silently loses its second text.
    return StringSet({
        {"title", "Vantiro"},
        {"open", "Open"},
        {"save", "Save"},
        {"convert", "Convert"},
        {"validate", "Validate"},
        {"source", "Source"},
        {"target", "Target"},
        {"engine", "Mode"},
        {"input", "Input"},
        {"output", "Output"},
        {"language", "Language"},
        {"settings", "Settings"},
        {"provisional_id", "Provisional ID"},
        {"provisional_with_number", "Additionally with number"},
        {"help", "Help"},
        {"help_contents", "Help"},
        {"about", "About"},
        {"file", "File"},
        {"exit", "Exit"},
        {"ready", "Ready."},
        {"converted", "Converted."},
        {"validation_ok", "Validation found no local problems."},
        {"validation_fail", "Validation messages:"},
        {"open_tip", "Open an OBS80, ADES XML, or ADES PSV file."},
        {"save_tip", "Save the converted output."},
        {"convert_tip", "Convert the input text to the selected target format."},
        {"swap_io", "Input/Output"},
        {"swap_tip", "Swap input and output text."},
        {"swapped", "Input and output swapped."},
        {"validate_tip", "Run local validation checks on the input text."},
        {"help_text",
         "Open or paste OBS80, ADES XML, or ADES PSV data. Choose the target format, then "
         "convert or validate locally. The own mode converts every observation of these "
         "formats, optical and radar, satellite-borne and roving observers included; the IAU "
         "mode converts through the reference toolkit instead, for comparison."},
        {"about_text", joined("Vantiro\n"
                              "Local OBS80 and ADES XML/PSV converter.\n"
                              "Author/contact: ",
                              MAKER_CONTACT_EMAIL)},
        {"website", std::string(MAKER_WEBSITE)},
        {"ok", "OK"},
        {"block_title", "Multiple ADES blocks"},
        {"block_question",
         "{count} ADES blocks were found.\n"
         "\n"
         "Merge: merge all blocks into one observation block and remove duplicate header "
         "entries.\n"
         "Separately: convert each block separately.\n"
         "Cancel: do not convert."},
        {"block_merge", "Merge"},
        {"block_separate", "Separately"},
        {"cancel", "Cancel"},
        {"cancel_tip", "Stop the running work (Escape); both panes stay as they were."},
        {"cancelled", "Cancelled; nothing changed."},
        {"working", "Working…"},
        {"progress", "{count} observations read, {percent} %"},
        {"converted_skipped",
         "Converted. {count} input lines were skipped or changed; they are listed below."},
        {"converted_documents",
         "Converted into {count} XML documents, one per block. One file holds one XML document: Save "
         "writes each into a file of its own, numbered after the name you choose."},
        {"skipped_listed", "{count} input lines were skipped or changed; they are listed below."},
        {"saved_documents", "{count} XML documents saved, one file each: {first} to {last}"},
        {"skipped_line", "Line"},
        {"skipped_reason", "Reason"},
        {"skipped_text", "Input line"},
        {"skipped_more", "… and {count} more"},
        {"nothing_to_convert", "There is nothing to convert: the input is empty."},
        {"unsaved_title", "Unsaved output"},
        {"unsaved_question", "The output has not been saved. Save it before closing?"},
        {"unsaved_replace_question", "The output has not been saved. Save it before it is replaced?"},
        {"discard", "Discard"},
        {"about_version", "Version {version}, Qt {qt}"},
        {"not_text_file", "{file} is not a text file."},
        {"finding", "Finding"},
        {"recent_files", "Recent files"},
        {"archive", "Archive form (every field of OBS80 lines)"},
        {"large_text_note", "{lines} lines, {size} MB: shown whole, read-only"},
        {"copy", "Copy"},
        {"select_all", "Select all"},
    });
}

// The German texts, with the same keys as english(). The placeholder names inside the texts
// ("{count}", "{first}", "{last}", "{percent}") must stay exactly as in English, because filling
// goes by name and an altered marker would be left in the text unfilled.
StringSet german() {
    // Same construction as the English set: a repeated key keeps only its first text.
    return StringSet({
        {"title", "Vantiro"},
        {"open", "Öffnen"},
        {"save", "Speichern"},
        {"convert", "Konvertieren"},
        {"validate", "Prüfen"},
        {"source", "Quelle"},
        {"target", "Ziel"},
        {"engine", "Modus"},
        {"input", "Eingabe"},
        {"output", "Ausgabe"},
        {"language", "Sprache"},
        {"settings", "Einstellungen"},
        {"provisional_id", "Provisorische ID"},
        {"provisional_with_number", "Zusätzlich zur Nummer"},
        {"help", "Hilfe"},
        {"help_contents", "Hilfe"},
        {"about", "Info"},
        {"file", "Datei"},
        {"exit", "Beenden"},
        {"ready", "Bereit."},
        {"converted", "Konvertiert."},
        {"validation_ok", "Die lokale Prüfung fand keine Probleme."},
        {"validation_fail", "Prüfmeldungen:"},
        {"open_tip", "OBS80-, ADES-XML- oder ADES-PSV-Datei öffnen."},
        {"save_tip", "Konvertiertes Ergebnis speichern."},
        {"convert_tip", "Eingabetext in das gewählte Zielformat konvertieren."},
        {"swap_io", "Eingabe/Ausgabe"},
        {"swap_tip", "Eingabe- und Ausgabetext tauschen."},
        {"swapped", "Eingabe und Ausgabe getauscht."},
        {"validate_tip", "Lokale Prüfungen für den Eingabetext ausführen."},
        {"help_text",
         "OBS80-, ADES-XML- oder ADES-PSV-Daten öffnen oder einfügen. Zielformat wählen, dann "
         "lokal konvertieren oder prüfen. Der eigene Modus konvertiert jede Beobachtung dieser "
         "Formate, optische und Radarbeobachtungen, auch von Satelliten und mobilen "
         "Beobachtern; der IAU-Modus konvertiert stattdessen mit dem Referenz-Werkzeugsatz, zum "
         "Vergleich."},
        {"about_text", joined("Vantiro\n"
                              "Lokaler OBS80- und ADES-XML/PSV-Konverter.\n"
                              "Autor/Kontakt: ",
                              MAKER_CONTACT_EMAIL)},
        {"website", std::string(MAKER_WEBSITE)},
        {"ok", "OK"},
        {"block_title", "Mehrere ADES-Blöcke"},
        {"block_question",
         "{count} ADES-Blöcke wurden gefunden.\n"
         "\n"
         "Zusammenführen: alle Blöcke zu einem Beobachtungsblock zusammenfassen und doppelte "
         "Kopfdaten entfernen.\n"
         "Einzeln: jeden Block einzeln konvertieren.\n"
         "Abbrechen: nicht konvertieren."},
        {"block_merge", "Zusammenführen"},
        {"block_separate", "Einzeln"},
        {"cancel", "Abbrechen"},
        {"cancel_tip", "Laufende Arbeit abbrechen (Escape); beide Bereiche bleiben, wie sie waren."},
        {"cancelled", "Abgebrochen; nichts geändert."},
        {"working", "In Arbeit…"},
        {"progress", "{count} Beobachtungen gelesen, {percent} %"},
        {"converted_skipped",
         "Konvertiert. {count} Eingabezeilen wurden übersprungen oder geändert; die Liste steht "
         "unten."},
        {"converted_documents",
         "In {count} XML-Dokumente konvertiert, eines je Block. Eine Datei fasst ein XML-Dokument: "
         "Speichern schreibt jedes in eine eigene Datei, nummeriert nach dem gewählten Namen."},
        {"skipped_listed", "{count} Eingabezeilen wurden übersprungen oder geändert; die Liste steht unten."},
        {"saved_documents", "{count} XML-Dokumente gespeichert, je eines in einer Datei: {first} bis {last}"},
        {"skipped_line", "Zeile"},
        {"skipped_reason", "Grund"},
        {"skipped_text", "Eingabezeile"},
        {"skipped_more", "… und {count} weitere"},
        {"nothing_to_convert", "Es gibt nichts zu konvertieren: die Eingabe ist leer."},
        {"unsaved_title", "Ungespeichertes Ergebnis"},
        {"unsaved_question", "Das Ergebnis wurde nicht gespeichert. Vor dem Schließen speichern?"},
        {"unsaved_replace_question", "Das Ergebnis wurde nicht gespeichert. Vor dem Ersetzen speichern?"},
        {"discard", "Verwerfen"},
        {"about_version", "Version {version}, Qt {qt}"},
        {"not_text_file", "{file} ist keine Textdatei."},
        {"finding", "Befund"},
        {"recent_files", "Zuletzt geöffnet"},
        {"archive", "Archivform (jedes Feld der OBS80-Zeilen)"},
        {"large_text_note", "{lines} Zeilen, {size} MB: ganz gezeigt, nur lesbar"},
        {"copy", "Kopieren"},
        {"select_all", "Alles auswählen"},
    });
}

}  // namespace

// Takes the map by value and moves it in, so a temporary built by english() or german() is not
// copied.
StringSet::StringSet(std::map<std::string, std::string, std::less<>> texts)
    : texts_(std::move(texts)) {}

// The map's transparent comparator std::less<> lets find take the string_view directly, without
// building a std::string for each lookup. The returned reference lives as long as the set does,
// which for the sets of STRINGS is until the program ends.
const std::string& StringSet::operator[](std::string_view key) const {
    const auto found = texts_.find(key);
    if (found == texts_.end()) {
        // The message names the missing key, so a text asked for under a misspelt key shows which
        // one.
        throw std::out_of_range("No interface text named '" + std::string(key) + "'");
    }
    return found->second;
}

// The views point into the map's own keys and stay valid only while the set lives; they come out
// in the map's sorted order, not the order the texts were written.
std::vector<std::string_view> StringSet::keys() const {
    std::vector<std::string_view> out;
    out.reserve(texts_.size());
    for (const auto& [key, text] : texts_) {
        out.push_back(key);
    }
    return out;
}

// Built once when this file's globals are initialized; english() and german() each run exactly
// once.
const StringTable STRINGS{english(), german()};

const StringSet& get_strings(std::string_view language) {
    // Only the exact code "de" gives German; "DE", "de-AT", the empty text and "en" all give
    // English, so callers pass a code already reduced to "de" or "en".
    return language == "de" ? STRINGS.de : STRINGS.en;
}

}  // namespace vantiro::i18n
