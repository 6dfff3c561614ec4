"""What read() makes of an input: typed columns, the header, the kind of each observation, and
every value a column cannot hold named in `skipped`."""

import math

import numpy as np
import pytest

import vantiro


def test_every_field_gets_a_column_of_its_type(every_field_xml):
    observations = vantiro.read(every_field_xml)
    columns = observations.columns
    assert len(observations) == 5
    assert observations.format == "ades-xml-2022"
    assert set(columns) == set(vantiro.FIELDS) | {"kind"}
    for name, values in columns.items():
        assert len(values) == 5, name
    assert columns["ra"].dtype == np.float64
    assert columns["ra"][0] == 188.73658333 and math.isnan(columns["ra"][2])
    assert columns["nStars"][0] == 45.0
    assert columns["obsTime"].dtype == np.dtype("datetime64[us]")
    assert columns["obsTime"][0] == np.datetime64("2020-07-04T12:00:00.123")
    assert columns["obsTime"][1] == np.datetime64("2020-07-04T12:00:01.000456")
    assert columns["permID"].dtype == object
    assert list(columns["permID"]) == ["433", "", "", "1566", "101955"]
    assert list(columns["kind"]) == ["optical", "satellite", "optical", "optical", "radar"]
    assert columns["mode"][4] == "" and columns["trx"][4] == "253"


def test_header_is_the_obs_context_as_dicts_and_lists(every_field_xml):
    header = vantiro.read(every_field_xml).header
    assert header == {
        "observatory": {"mpcCode": "C51", "name": "WISE"},
        "submitter": {"email": "doe@example.org", "institution": "Example Observatory", "name": "J. Doe"},
        "observers": ["J. Doe", "B. Helper"],
        "measurers": ["A. Smith"],
        "telescope": {"aperture": "0.4", "design": "Reflector", "detector": "CCD", "name": "WISE"},
        "software": {"objectDetection": "own pipeline", "astrometry": "Astrometrica"},
        "fundingSource": "NASA",
        "comment": ["every field kept"],
    }


def test_every_80_column_line_kind_is_one_observation(every_kind_obs80):
    observations = vantiro.read(every_kind_obs80)
    assert observations.skipped == []
    kinds = list(observations.columns["kind"])
    assert kinds[-3:] == ["satellite", "roving", "radar"]
    assert len(observations) == 28
    assert observations.header["observatory"] == {"mpcCode": "568"}
    # A TEL line in the usual form gives the telescope's parts.
    assert observations.header["telescope"] == {"aperture": "0.5", "design": "reflector", "detector": "CCD"}
    satellite = kinds.index("satellite")
    assert observations.columns["pos1"][satellite] == 6328.2817
    assert observations.columns["sys"][satellite] == "ICRF_KM"
    # What only an archive wants is read too: write() decides whether it goes out.
    assert observations.columns["precRA"][0] == 0.01


def test_values_and_lines_the_columns_cannot_hold_are_named(data):
    observations = vantiro.read(data / "psv" / "observations_2022.psv")
    assert len(observations) == 3
    assert math.isnan(observations.columns["ra"][2])
    assert np.isnat(observations.columns["obsTime"][2])
    text = "COD 568\nthis line is no observation\n" \
           "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41\n"
    read = vantiro.read(text)
    assert len(read) == 1
    assert [(entry.line, entry.text) for entry in read.skipped] == [(2, "this line is no observation")]
    assert read.skipped[0].reason

    psv = "# version=2022\npermID|mode|stn|obsTime|ra|dec|astCat|mag\n" \
          "433|CCD|568|2024-01-15T10:20:30Z|10.5|1.5|Gaia3|bright\n" \
          "434|CCD|568|not a time|10.5|1.5|Gaia3|12.5\n"
    read = vantiro.read(psv.encode())
    assert math.isnan(read.columns["mag"][0]) and read.columns["mag"][1] == 12.5
    assert np.isnat(read.columns["obsTime"][1])
    assert [(entry.line, entry.text) for entry in read.skipped] == [(3, "bright"), (4, "not a time")]
    assert "mag" in read.skipped[0].reason and "NaN" in read.skipped[0].reason


def test_an_input_without_observations_reads_as_none():
    observations = vantiro.read(b"")
    assert len(observations) == 0 and list(observations.columns) == ["kind"]
