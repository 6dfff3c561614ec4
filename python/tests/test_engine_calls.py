"""convert(), detect() and validate() do what the command line does; errors come as Python
exceptions with the engine's message."""

import os
import subprocess
import sys
import warnings

import pytest

import vantiro

SAMPLE = "COD I41\n" \
         "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41\n" \
         "01566         C2024 01 15.20011 11 02 33.81 -05 12 44.9          15.2 GV     I41\n"


def test_convert_gives_the_text_or_writes_the_file(tmp_path, data):
    psv = vantiro.convert(SAMPLE, to="psv")
    assert psv.startswith("# version=2022\n")
    assert len(vantiro.read(psv)) == 2
    destination = tmp_path / "out.xml"
    assert vantiro.convert(data / "gui" / "sample.obs", destination, to="xml") is None
    assert vantiro.detect(destination) == ("ades-xml-2022", 1)
    assert vantiro.detect(SAMPLE) == vantiro.Detected("obs80", 1)
    assert vantiro.detect(data / "gui" / "three_blocks.xml").blocks == 3
    separate = vantiro.convert(data / "gui" / "three_blocks.xml", to="psv", blocks="separate")
    assert separate.count("# version=2022") == 3


def test_convert_reports_skipped_lines_and_strict_refuses_them(tmp_path):
    text = SAMPLE + "not an observation\n"
    with pytest.warns(vantiro.LeftOutWarning, match="first: line 4"):
        vantiro.convert(text, to="psv")
    destination = tmp_path / "out.psv"
    with pytest.raises(vantiro.Error, match="line 4"):
        vantiro.convert(text, destination, to="psv", strict=True)
    assert not destination.exists()


def test_the_reference_engine_converts_too():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vantiro.LeftOutWarning)
        xml = vantiro.convert(SAMPLE, to="ades-xml-2022", engine="iau")
    assert "<ades" in xml and "<stn>I41</stn>" in xml


def test_validate_runs_the_own_checks_or_a_schema(data):
    assert vantiro.validate(SAMPLE) == (True, [])
    assert vantiro.validate(data / "reference" / "submission.xml", schema="submit")
    failed = vantiro.validate(b"<ades version=\"2022\"><obsBlock/></ades>", schema="general")
    assert not failed and failed.messages
    with pytest.raises(vantiro.Error, match="ADES XML or PSV"):
        vantiro.validate(SAMPLE, schema="general")


@pytest.mark.parametrize("call, error, message", [
    (lambda: vantiro.convert(SAMPLE, to="fits"), vantiro.Error, "Unknown target format: fits"),
    (lambda: vantiro.convert(SAMPLE, to="psv", blocks="some"), vantiro.Error, "block mode"),
    (lambda: vantiro.convert(SAMPLE, to="psv", engine="other"), ValueError, "engine"),
    (lambda: vantiro.convert("COD 568\n", to="psv"), vantiro.Error, "No supported observations found."),
    (lambda: vantiro.read("missing-file.obs"), FileNotFoundError, "missing-file.obs"),
    (lambda: vantiro.read(SAMPLE, format="ades-xml-2022"), vantiro.Error, "does not match"),
    (lambda: vantiro.read(SAMPLE, format="fits"), vantiro.Error, "fits"),
    (lambda: vantiro.write({"ra": [1.0]}, format="xml", header={"observers": 3}), TypeError, ""),
    (lambda: vantiro.write({"ra": [1.0]}, format="xml", header={"submitter": "J. Doe"}), ValueError, "submitter"),
    (lambda: vantiro.write({"ra": [1.0], "dec": [1.0, 2.0]}, format="xml"), ValueError, "length"),
    (lambda: vantiro.validate(SAMPLE, schema="other"), ValueError, "schema"),
    (lambda: vantiro.read(42), TypeError, "path, bytes or str"),
])
def test_errors_carry_the_engines_message(call, error, message):
    with pytest.raises(error, match=message):
        call()
    assert issubclass(vantiro.Error, ValueError)


def test_a_file_that_cannot_be_written_is_an_os_error(tmp_path):
    (tmp_path / "a-file").write_text("")
    with pytest.raises(OSError, match="a-file"):
        vantiro.convert(SAMPLE, tmp_path / "a-file" / "out.psv", to="psv")
    with pytest.raises(OSError, match="a-file"):
        vantiro.write(vantiro.read(SAMPLE), tmp_path / "a-file" / "out.psv", format="psv")


def test_the_module_documents_itself():
    assert "vantiro.write(mine" in vantiro.__doc__
    for function in (vantiro.read, vantiro.write, vantiro.convert, vantiro.detect, vantiro.validate):
        assert function.__doc__
    shown = subprocess.run([sys.executable, "-c", "import vantiro; help(vantiro)"], capture_output=True, text=True,
                           env={**os.environ, "PAGER": "cat"}, check=True)
    assert "to_pandas" in shown.stdout
