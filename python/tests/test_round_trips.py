"""write() in every format from what read() gives, back to the same observations and fields;
every output checked against what it is for (the schemas, psvtoxml for PSV)."""

import warnings

import numpy as np
import pytest

import vantiro
from conftest import same_columns

TARGETS = ["obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022"]


def observation_lines(text):
    return [line for line in text.splitlines() if len(line) == 80]


def test_the_same_format_gives_back_every_observation_and_field(every_field_xml, every_kind_obs80, data):
    xml = vantiro.read(every_field_xml)
    assert vantiro.write(xml, format="ades-xml-2022") == every_field_xml.read_text()

    obs80 = vantiro.read(every_kind_obs80)
    written = vantiro.write(obs80, format="obs80")
    assert observation_lines(written) == observation_lines(every_kind_obs80.read_text())
    assert written.splitlines()[:6] == every_kind_obs80.read_text().splitlines()[:6]

    psv = vantiro.read(data / "psv" / "observations_2022.psv")
    again = vantiro.read(vantiro.write(psv, format="ades-psv-2022"))
    # The row without obsTime and with an unreadable ra goes out as it was read; a remark holding
    # "|" cannot stand in a PSV row and is left out.
    same_columns(psv.columns, again.columns, skip=("remarks",))
    assert again.header == psv.header


@pytest.mark.parametrize("target", TARGETS)
@pytest.mark.parametrize("fixture", ["every_field_xml", "every_kind_obs80"])
def test_every_format_in_and_out(fixture, target, request, tmp_path):
    path = request.getfixturevalue(fixture)
    source = vantiro.read(path)
    destination = tmp_path / ("out." + ("obs" if target == "obs80" else target[5:8]))
    with warnings.catch_warnings(record=True) as reported:
        warnings.simplefilter("always")
        assert vantiro.write(source, destination, format=target, archive=True) is None
    back = vantiro.read(destination)
    assert back.format == target
    if target == "obs80":
        # The lines the engine's own conversion writes (an 80-column line has fields of its own
        # widths, so the columns do not all come back).
        assert destination.read_text() == vantiro.convert(path, to="obs80", archive=True)
        return
    assert len(back) == len(source)
    left_out = {"obsSubID", "trkMPC", "subFrm", "shapeOcc"} if target.endswith("2017") else set()
    if target.endswith("2017") and fixture == "every_field_xml":
        assert any("ADES 2017" in str(entry.message) for entry in reported)
    same_columns(source.columns, back.columns, skip=left_out)
    report = vantiro.validate(destination, schema="general")
    assert report.ok, report.messages


def test_an_80_column_file_becomes_a_submission_unless_archive_is_asked(every_kind_obs80, tmp_path):
    observations = vantiro.read(every_kind_obs80)
    submission = tmp_path / "submission.xml"
    vantiro.write(observations, submission, format="ades-xml-2022")
    assert "precRA" not in vantiro.read(submission).columns
    archive = vantiro.write(observations, format="ades-xml-2022", archive=True)
    assert "<precRA>" in archive
    # The same text the engine's own conversion gives: one reader, one writer (astCat from the NET
    # line in the submission form included).
    with pytest.warns(vantiro.LeftOutWarning, match="astCat"):
        assert vantiro.write(observations, format="ades-xml-2022") == \
            vantiro.convert(every_kind_obs80, to="ades-xml-2022")
    assert vantiro.write(observations, format="ades-xml-2022", archive=True) == \
        vantiro.convert(every_kind_obs80, to="ades-xml-2022", archive=True)
    assert vantiro.write(observations, format="psv", archive=True) == \
        vantiro.convert(every_kind_obs80, to="psv", archive=True)


def test_a_submission_passes_the_submission_schema(data, tmp_path):
    submission = tmp_path / "submission.psv"
    observations = vantiro.read(data / "gui" / "sample.obs")
    header = dict(observations.header, submitter={"name": "A. Observer"},
                  telescope={"design": "Reflector", "aperture": "0.61", "detector": "CCD"})
    vantiro.write(observations, submission, format="psv", header=header)
    report = vantiro.validate(submission, schema="submit")
    assert report.ok, report.messages


def test_psv_output_reads_back_through_psvtoxml(every_field_xml, tmp_path):
    psv = tmp_path / "every.psv"
    vantiro.write(vantiro.read(every_field_xml), psv, format="ades-psv-2022")
    report = vantiro.validate(psv, schema="general")
    assert report.ok, report.messages


def test_a_dataframe_round_trip_keeps_the_rows_kept(every_kind_obs80, tmp_path):
    pytest.importorskip("pandas")
    frame = vantiro.read(every_kind_obs80).to_pandas()
    assert str(frame["obsTime"].dtype) == "datetime64[ns, UTC]"
    mine = frame[frame.stn == "691"]
    assert len(mine) == 2
    destination = tmp_path / "mine.psv"
    vantiro.write(mine, destination, format="ades-psv-2022")
    back = vantiro.read(destination).to_pandas()
    assert list(back.obsTime) == list(mine.obsTime)
    np.testing.assert_allclose(back.ra, mine.ra, rtol=0, atol=5e-9)
    assert list(back.permID) == list(mine.permID)
    assert back.attrs["vantiro"]["header"]["observatory"] == {"mpcCode": "568"}


def test_a_dict_of_plain_columns_writes_with_a_header_given():
    columns = {
        "permID": ["433", "1566"],
        "stn": np.array(["I41", "I41"]),
        "mode": ["CCD", "CCD"],
        "obsTime": np.array(["2024-01-15T10:20:30.5", "2024-01-15T10:25:00"], dtype="datetime64[us]"),
        "ra": [123.4567891, 10.0],
        "dec": np.array([-12.3456789, 45.0]),
        "astCat": ["Gaia3", "Gaia3"],
        "mag": [18.5, float("nan")],
        "band": ["G", None],
    }
    header = {"observatory": {"mpcCode": "I41"}, "submitter": {"name": "J. Doe"},
              "observers": ["J. Doe"], "measurers": ["J. Doe"], "telescope": {"design": "Reflector",
              "aperture": "0.6", "detector": "CCD"}}
    text = vantiro.write(columns, format="ades-psv-2022", header=header)
    assert text.splitlines()[:3] == ["# version=2022", "# observatory", "! mpcCode I41"]
    back = vantiro.read(text)
    assert list(back.columns["obsTime"]) == list(columns["obsTime"])
    assert back.columns["mag"][0] == 18.5 and np.isnan(back.columns["mag"][1])
    assert list(back.columns["band"]) == ["G", ""]
    assert vantiro.validate(text.encode(), schema="submit").ok


def test_what_cannot_be_written_is_reported_and_refused_when_strict(tmp_path):
    columns = {"permID": ["433", "434"], "obsTime": np.array(["NaT", "2024-01-01"], dtype="datetime64[us]"),
               "ra": [1.0, 1.5], "dec": [2.0, 2.5], "stn": ["568", "568"], "seen_by": ["me", "you"]}
    with pytest.warns(vantiro.LeftOutWarning, match="seen_by"):
        text = vantiro.write(columns, format="ades-xml-2022")
    assert "<permID>433</permID>" in text
    destination = tmp_path / "out.obs"
    with pytest.raises(vantiro.Error, match="seen_by"):
        vantiro.write(columns, destination, format="obs80", strict=True)
    del columns["seen_by"]
    with pytest.raises(vantiro.Error, match="obsTime"):
        vantiro.write(columns, destination, format="obs80", strict=True)
    assert not destination.exists()


def test_astropy_table_has_times_and_units(every_field_xml):
    pytest.importorskip("astropy")
    table = vantiro.read(every_field_xml).to_astropy()
    assert str(table["ra"].unit) == "deg"
    assert table["obsTime"][0].isot == "2020-07-04T12:00:00.123"
    assert table.meta["header"]["observatory"]["mpcCode"] == "C51"
