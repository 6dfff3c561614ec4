/*
 * Checks the header clean-up helpers and normalize_document. The helpers trim and case-fold text
 * lists and drop duplicates, keeping the first spelling of each. They also compose the contact and
 * telescope strings from the submitter and telescope field maps. normalize_document applies all of
 * this to a whole AstrometryDocument, and a second pass must leave the header exactly as the first
 * pass left it. The file also checks the order Observation::best_id prefers and the defaults of a
 * fresh document and observation.
 */
#include <gtest/gtest.h>

#include "model/normalize.hpp"

namespace vantiro {
namespace {

TEST(UniqueNonempty, TrimsDropsEmptiesAndKeepsFirstFormOfCaseFoldedDuplicates) {
    // Entries that are only whitespace count as empty and are dropped. The second entry trims and
    // folds to the same key as the first, so only the first form survives.
    EXPECT_EQ(_unique_nonempty({"A. Smith", " a. smith ", "", "\t"}), (TextList{"A. Smith"}));
    // Folding is full case folding, so ß matches ss: both STRASSE and strasse collapse into the
    // first spelling, Straße.
    EXPECT_EQ(_unique_nonempty({"Straße", "STRASSE", "strasse"}), (TextList{"Straße"}));
    // Trimming also strips Unicode spaces such as the no-break and ideographic space, and folding
    // covers non-ASCII letters, so BJÖRN matches the trimmed Björn.
    EXPECT_EQ(_unique_nonempty({"\u00a0Björn\u3000", "BJÖRN", "Anna"}), (TextList{"Björn", "Anna"}));
}

TEST(HeaderContactLines, PutsContactFirstWithoutChangingTheHeader) {
    Header header;
    header.contact = "B. Jones";
    header.contacts = {"A. Smith", "b. jones"};
    // contact comes first, and the case-folded duplicate b. jones from contacts is dropped in its
    // favour.
    EXPECT_EQ(_header_contact_lines(header), (TextList{"B. Jones", "A. Smith"}));
    // The helper returns a new list, so header.contacts itself still holds both entries.
    EXPECT_EQ(header.contacts.size(), 2u);
}

TEST(FormatSubmitterContact, JoinsNameAddressInstitutionAndBracketsTheEmail) {
    struct Case {
        TextMap fields;
        std::string expected;
    };
    // Name, address and institution are trimmed and joined with commas in that order, whatever the
    // map order is. The email goes last, in brackets after a space. An empty email falls back to
    // the mail key, an empty name is skipped, and an empty map gives an empty string.
    const Case cases[] = {
        {{{"name", " J. Doe "}, {"institution", "Obs X"}, {"address", "Town"}, {"email", "j@x.org"}},
         "J. Doe, Town, Obs X [j@x.org]"},
        {{{"email", "j@x.org"}}, "[j@x.org]"},
        {{{"email", "e@x.org"}, {"mail", "m@x.org"}}, "[e@x.org]"},
        {{{"email", ""}, {"mail", "m@x.org"}, {"name", "N"}}, "N [m@x.org]"},
        {{{"name", ""}, {"institution", "Obs"}}, "Obs"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(_format_submitter_contact(c.fields), c.expected);
}

TEST(FormatTelescopeHeader, ComposesApertureRatioDesignAndDetector) {
    struct Case {
        TextMap fields;
        std::string expected;
    };
    // A non-empty name wins over every other field. Otherwise the aperture gets a metre suffix and
    // the f-ratio an f/ prefix; these are joined with the design by spaces, and the detector
    // follows after " + ". fratio is read only when the fRatio key is absent, so an empty fRatio
    // hides it. A capitalised Aperture key is not read at all.
    const Case cases[] = {
        {{{"aperture", "0.35"}, {"fRatio", "10"}, {"design", "Schmidt-Cassegrain"}, {"detector", "CCD"}},
         "0.35-m f/10 Schmidt-Cassegrain + CCD"},
        {{{"name", " Big Scope "}, {"aperture", "2"}, {"detector", "CCD"}}, "Big Scope"},
        {{{"detector", "CCD"}}, "CCD"},
        {{{"design", "reflector"}}, "reflector"},
        {{{"fRatio", ""}, {"fratio", "8"}, {"design", "R"}}, "R"},
        {{{"fratio", "8"}}, "f/8"},
        {{{"Aperture", "0.5"}, {"design", "R"}}, "R"},
        {{{"name", ""}, {"design", ""}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(_format_telescope_header(c.fields), c.expected);
}

TEST(FormatAperture, AppendsMetreUnlessAnMWordIsThere) {
    // A unit counts only as a standalone m or M after a space or hyphen. An m glued to the number,
    // as in 0.5m or 0.5ém, still gets -m appended. Input is trimmed first, and blank input gives
    // an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"0.5", "0.5-m"}, {"1.0 m", "1.0 m"}, {"2-M", "2-M"},   {"0.5m", "0.5m-m"},
        {" 0.4 ", "0.4-m"}, {"", ""},         {"  ", ""},       {"1.2 M dish", "1.2 M dish"},
        {"0.5ém", "0.5ém-m"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(_format_aperture(input), expected) << input;
}

TEST(FormatFratio, PrefixesFSlashUnlessPresentInAnyCase) {
    // The f/ check ignores case, so F/8 stays as it is. Other input is trimmed before f/ is added,
    // and empty input stays empty.
    EXPECT_EQ(_format_fratio("F/8"), "F/8");
    EXPECT_EQ(_format_fratio(" 8 "), "f/8");
    EXPECT_EQ(_format_fratio(""), "");
}

TEST(NormalizeDocument, CleansHeaderListsAndComposesContactAndTelescope) {
    AstrometryDocument doc;
    doc.header.contacts = {"A. Smith", " a. smith ", ""};
    doc.header.observers = {"Straße", "STRASSE", " ", "K. Lee "};
    doc.header.measurers = {"M", "m"};
    doc.header.comments = {" note ", "NOTE"};
    doc.header.telescope = "old scope";
    doc.header.telescope_fields = {{"aperture", "0.35"}, {"fRatio", "10"}};
    doc.warnings = {"Line 3: bad", "LINE 3: BAD", "Line 4: bad"};
    doc.header.mpc_code = " 568 ";

    // contact is empty, so it becomes the first cleaned contact. The non-empty telescope_fields
    // replace the old telescope text. Warnings are deduplicated case-insensitively, like the
    // header lists.
    normalize_document(doc);

    EXPECT_EQ(doc.header.contact, "A. Smith");
    EXPECT_EQ(doc.header.contacts, (TextList{"A. Smith"}));
    EXPECT_EQ(doc.header.observers, (TextList{"Straße", "K. Lee"}));
    EXPECT_EQ(doc.header.measurers, (TextList{"M"}));
    EXPECT_EQ(doc.header.comments, (TextList{"note"}));
    EXPECT_EQ(doc.header.telescope, "0.35-m f/10");
    EXPECT_EQ(doc.warnings, (TextList{"Line 3: bad", "Line 4: bad"}));
    // mpc_code is not among the fields normalize_document trims, so its spaces survive.
    EXPECT_EQ(doc.header.mpc_code, " 568 ");
}

TEST(NormalizeDocument, SubmitterEmailAloneBecomesTheContact) {
    AstrometryDocument doc;
    doc.header.submitter_fields = {{"email", "obs@example.org"}};
    normalize_document(doc);
    // With no contact and no contacts, the formatted submitter text becomes both the contact and
    // the only list entry.
    EXPECT_EQ(doc.header.contact, "[obs@example.org]");
    EXPECT_EQ(doc.header.contacts, (TextList{"[obs@example.org]"}));
}

TEST(NormalizeDocument, EmptyTelescopeFieldsKeepEarlierTelescopeText) {
    AstrometryDocument doc;
    doc.header.telescope = "0.4-m reflector";
    doc.header.telescope_fields = {{"name", " "}, {"design", ""}};
    normalize_document(doc);
    // Telescope fields that compose to an empty string leave the existing telescope text in place.
    EXPECT_EQ(doc.header.telescope, "0.4-m reflector");
}

TEST(NormalizeDocument, IsIdempotent) {
    AstrometryDocument doc;
    doc.header.contact = " B. Jones";
    doc.header.contacts = {"A. Smith", "b. jones"};
    // contact is already set, so the submitter fields are never consulted.
    doc.header.submitter_fields = {{"name", "Ignored Because Contact Set"}};
    doc.header.telescope_fields = {{"design", "Newton"}, {"detector", "CMOS"}};
    doc.header.observers = {"X", "x", "Y"};

    normalize_document(doc);
    const Header once = doc.header;
    normalize_document(doc);

    // The second pass must not add the contact to the list again or change the composed telescope.
    // The contact itself comes out trimmed.
    EXPECT_EQ(doc.header.contact, "B. Jones");
    EXPECT_EQ(doc.header.contacts, once.contacts);
    EXPECT_EQ(doc.header.contacts, (TextList{"B. Jones", "A. Smith"}));
    EXPECT_EQ(doc.header.telescope, "Newton + CMOS");
    EXPECT_EQ(doc.header.telescope, once.telescope);
    EXPECT_EQ(doc.header.observers, once.observers);
}

TEST(BestId, PrefersPermanentThenProvisionalThenSatelliteThenTracklet) {
    Observation obs;
    obs.raw_id = "  K24A01B   ";
    // With only raw_id set, best_id returns it trimmed.
    EXPECT_EQ(obs.best_id(), "K24A01B");
    // Each following assignment adds an identifier of higher preference, so the result moves up:
    // tracklet, then satellite, then provisional, then permanent.
    obs.trk_sub = "trk1";
    EXPECT_EQ(obs.best_id(), "trk1");
    obs.art_sat = "2024-001A";
    EXPECT_EQ(obs.best_id(), "2024-001A");
    obs.prov_id = "2024 AB1";
    EXPECT_EQ(obs.best_id(), "2024 AB1");
    obs.perm_id = "433";
    EXPECT_EQ(obs.best_id(), "433");
}

TEST(DocumentDefaults, MatchTheDocumentedValues) {
    const AstrometryDocument doc;
    EXPECT_EQ(doc.ades_version, AdesVersion::V2022);
    EXPECT_FALSE(doc.source_format.has_value());
    const Observation obs;
    EXPECT_EQ(obs.mode, "CCD");
    EXPECT_FALSE(obs.ra_deg.has_value());
    EXPECT_FALSE(obs.dec_deg.has_value());
}

}  // namespace
}  // namespace vantiro
