"""Astrometric observations of minor planets, comets and natural satellites, in columns.

Reads MPC 80-column files (OBS80) and ADES XML and PSV files (versions 2017 and 2022) into
numpy columns, one per ADES field, and writes such columns, a pandas DataFrame or a dict of
arrays, in any of these formats. The reading and writing are Vantiro's own engine: every
80-column line kind (satellite, roving and radar pairs, offsets, occultations) and every ADES
field, context entry and radar record is read.

    import vantiro
    observations = vantiro.read("batch.obs")          # a path, bytes or a text
    frame = observations.to_pandas()
    mine = frame[frame.stn == "I41"]
    vantiro.write(mine, "mine.psv", format="ades-psv-2022")

Formats: "obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022", and
the aliases the `vantiro` command line knows ("psv", "xml", "mpc80", ...).

Columns: numeric fields (ra, dec, mag, rmsRA, ...) are float64 with NaN where an observation
has no value; obsTime is datetime64[us] in UTC (NaT where absent); every other field is an
array of str ('' where absent); "kind" tells "optical", "satellite", "roving" and "radar"
observations apart. A value a column cannot hold (a number field holding "abc") is read as
NaN or NaT and named in `skipped`.

Errors: vantiro.Error (a ValueError) for an input or a request the engine refuses, with the
engine's message; OSError for a file that cannot be read or written. What a conversion or a
write leaves out or changes is reported as a vantiro.LeftOutWarning (strict=True refuses it
instead). Long work runs without the GIL, takes an optional progress(done, fraction)
callback, and stops on Ctrl+C.
"""

from __future__ import annotations

import collections
import collections.abc
import os
import warnings
from pathlib import Path

import numpy as np

from . import _engine

__all__ = [
    "Error", "LeftOutWarning", "Observations", "Skipped", "Detected", "Validation",
    "FORMATS", "FIELDS", "KINDS", "read", "write", "convert", "detect", "validate",
]
__version__ = _engine.VERSION

Error = _engine.Error
Error.__module__ = __name__
Error.__doc__ = "An input or a request the engine refuses; the message is the engine's."


class LeftOutWarning(UserWarning):
    """Input lines, values or columns that a conversion or a write left out or changed."""


FORMATS = ("obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022")
FIELDS = tuple(_engine.FIELDS)
KINDS = ("optical", "satellite", "roving", "radar")

Skipped = collections.namedtuple("Skipped", "line reason text")
Skipped.__doc__ = "An input line (1-based; 0 when none is named) left out or changed, why, and its text."
Detected = collections.namedtuple("Detected", "format blocks")
Detected.__doc__ = "The detected format of an input and its number of ADES blocks."

# What only an archive wants of an 80-column line: a submission leaves it out.
_ARCHIVE_ONLY = ("subFmt", "subFrm", "precTime", "precRA", "precDec", "deprecated")
_ATTRS_KEY = "vantiro"


class Validation(collections.namedtuple("Validation", "ok messages")):
    """The result of validate(): `ok`, and the findings or the validator's report. True when ok."""

    __slots__ = ()

    def __bool__(self):
        return bool(self.ok)


class Observations:
    """The observations read from one input.

    header    the obsContext as plain dicts, lists and texts
    columns   ADES field name -> numpy array, plus "kind"
    skipped   list of Skipped(line, reason, text): input lines and values left out or changed
    format    the format the input was read as
    len()     the number of observations
    """

    __slots__ = ("header", "columns", "skipped", "format", "_rows", "_written")

    def __init__(self, header, columns, skipped, format, rows, written=None):
        self.header = header
        self.columns = columns
        self.skipped = skipped
        self.format = format
        self._rows = rows
        # Numbers not read from their shortest decimal ("18.0"): name -> (rows, texts), so that
        # write() gives back the text while the number is unchanged.
        self._written = written or {}

    def __len__(self):
        return self._rows

    def __repr__(self):
        return (f"<vantiro.Observations: {self._rows} observations from {self.format}, "
                f"{len(self.columns)} columns, {len(self.skipped)} skipped>")

    def to_pandas(self):
        """The columns as a pandas DataFrame; obsTime becomes datetime64 in UTC.

        The header, the input format and the texts of numbers not written in their shortest form
        ("18.0", by row label) go along in DataFrame.attrs["vantiro"], so that write() finds
        them again. Raises ImportError when pandas is not installed.
        """
        pandas = _optional("pandas", "to_pandas()")
        frame = pandas.DataFrame(self.columns, copy=False)
        if "obsTime" in frame:
            frame["obsTime"] = frame["obsTime"].dt.tz_localize("UTC")
        written = {name: dict(zip(rows.tolist(), texts)) for name, (rows, texts) in self._written.items()}
        frame.attrs[_ATTRS_KEY] = {"header": self.header, "format": self.format, "written": written}
        return frame

    def to_astropy(self):
        """The columns as an astropy Table: obsTime as a Time in UTC, units on the measurements.

        The header and the input format are in Table.meta. Raises ImportError when astropy is
        not installed.
        """
        _optional("astropy", "to_astropy()")
        from astropy import units
        from astropy.table import Table
        from astropy.time import Time

        table = Table(meta={"header": self.header, "format": self.format})
        for name, values in self.columns.items():
            if name == "obsTime":
                table[name] = Time(values, format="datetime64", scale="utc")
            elif values.dtype == object:
                table[name] = values.astype(str)
            else:
                table[name] = values
                unit = _UNITS.get(name)
                if unit is not None:
                    table[name].unit = getattr(units, unit)
        return table


_UNITS = {
    "ra": "deg", "dec": "deg", "raStar": "deg", "decStar": "deg", "pa": "deg",
    "rmsRA": "arcsec", "rmsDec": "arcsec", "deltaRA": "arcsec", "deltaDec": "arcsec",
    "photAp": "arcsec", "seeing": "arcsec", "rmsFit": "arcsec",
    "mag": "mag", "rmsMag": "mag", "exp": "s", "rmsTime": "s", "uncTime": "s",
    "delay": "s", "rmsDelay": "us", "doppler": "Hz", "rmsDoppler": "Hz", "frq": "MHz",
}


def _optional(package, use):
    try:
        return __import__(package)
    except ImportError as missing:
        raise ImportError(f"vantiro: {use} needs {package}, which is not installed "
                          f"(on Debian: apt-get install python3-{package})") from missing


def _source(source):
    """(path, bytes) for the engine: a path is read in place, a text or bytes is the input."""
    if isinstance(source, (bytes, bytearray, memoryview)):
        return "", bytes(source)
    if isinstance(source, os.PathLike):
        return os.fspath(source), b""
    if isinstance(source, str):
        if "\n" in source or "\r" in source or not source:
            return "", source.encode("utf-8")
        return source, b""
    raise TypeError(f"source must be a path, bytes or str, not {type(source).__name__}")


def _destination(destination):
    if destination is None:
        return ""
    destination = os.fspath(destination)
    if not destination:
        raise ValueError("destination must name a file, or be None for the text")
    return destination


def _report(lines, stacklevel=3):
    if lines:
        warnings.warn("\n".join(lines), LeftOutWarning, stacklevel=stacklevel)


def _tools_directory():
    """The toolkit's programs: beside an installed module's prefix, else those of its build."""
    here = Path(__file__).resolve()
    if len(here.parents) > 4:
        installed = here.parents[4] / "bin"
        if (installed / "psvtoxml").exists():
            return str(installed)
    return _engine.BUILD_TOOLS_DIRECTORY


def read(source, format="auto", *, progress=None):
    """Reads observations into columns.

    source    a path (str without a line break, or os.PathLike), or the input itself as bytes
              or as a str holding a line break; files are UTF-8, else Windows-1252, else
              ISO-8859-1
    format    "auto" to detect it, or the format it must be (checked against detection)
    progress  optional callable progress(observations_done, fraction_read)

    Gives an Observations. Raises vantiro.Error for an input the engine cannot read, OSError
    for a file that cannot be read.
    """
    path, data = _source(source)
    result = _engine.read(path, data, format, progress)
    skipped = [Skipped(*entry) for entry in result["skipped"]]
    return Observations(result["header"], result["columns"], skipped, result["format"], result["rows"],
                        result["written"])


def _no_written(_name):
    return None


def _frame_parts(data):
    """(columns as a name -> values mapping, header, source format, written) of what write() was
    given; written(name) gives the (rows, texts) of the numbers read as another text, or None."""
    if isinstance(data, Observations):
        return data.columns, data.header, data.format, data._written.get
    attrs = getattr(data, "attrs", None)
    if attrs is not None and hasattr(data, "columns"):  # a pandas DataFrame
        found = attrs.get(_ATTRS_KEY, {})
        by_label = found.get("written", {})

        def written(name):
            texts = by_label.get(name)
            if not texts:
                return None
            kept = data.index.isin(list(texts))
            return np.flatnonzero(kept), [texts[label] for label in data.index[kept]]
        return {name: data[name] for name in data.columns}, found.get("header"), found.get("format"), written
    if isinstance(data, collections.abc.Mapping):
        return data, None, None, _no_written
    raise TypeError("write() takes vantiro.Observations, a pandas DataFrame or a dict of columns, "
                    f"not {type(data).__name__}")


def _with_submission_catalogue(columns, header, notes):
    """The columns with astCat filled where an 80-column line left column 72 blank, as a
    submission needs it: the catalogue the header's NET line names, else UNK (said in `notes`)."""
    columns = dict(columns)
    kinds = columns.get("kind")
    catalogue = columns.get("astCat")
    if kinds is None and catalogue is None:
        return columns
    rows = len(kinds) if kinds is not None else len(catalogue)
    filled = (_as_array(catalogue).astype(object) if catalogue is not None
              else np.full(rows, "", dtype=object)).copy()
    optical = (np.ones(rows, dtype=bool) if kinds is None
               else _as_array(kinds).astype(object) != "radar")
    blank = optical & np.array([not isinstance(value, str) or not value.strip() for value in filled], dtype=bool)
    if blank.any():
        network = str((header or {}).get("network") or "")
        code = _engine.submission_catalogue(network)
        filled[blank] = code
        reason = (f"astCat {code} taken from the NET line ({network})" if code != "UNK"
                  else "astCat UNK: the report names no catalogue it knows")
        notes.append(f"{int(blank.sum())} observations without a catalogue in column 72: {reason}")
        columns["astCat"] = filled
    return columns


def _as_array(values):
    """A numpy array of a column; a time zone-aware pandas column in UTC, without its zone."""
    dt = getattr(values, "dt", None)
    if dt is not None and getattr(dt, "tz", None) is not None:
        values = dt.tz_convert("UTC").dt.tz_localize(None)
    to_numpy = getattr(values, "to_numpy", None)
    return np.asarray(to_numpy() if to_numpy is not None else values)


def _engine_column(name, values, written):
    """The (holds, name, array, written rows, written texts) the engine takes for one column."""
    array = _as_array(values)
    if array.ndim != 1:
        raise ValueError(f"column {name} must be one-dimensional")
    if array.dtype.kind == "O" and name == "obsTime":
        present = [cell for cell in array if cell is not None and cell == cell]
        if present and not isinstance(present[0], str):
            array = array.astype("datetime64[us]")
    rows, texts = written or (None, None)
    rows = None if rows is None else np.asarray(rows, dtype="int64")
    if array.dtype.kind == "M":
        return ("time", name, array.astype("datetime64[us]").view("int64"), rows, texts)
    if array.dtype.kind in "fiub":
        return ("number", name, array.astype("float64"), rows, texts)
    if array.dtype.kind != "O":
        array = array.astype(object)
    return ("text", name, array, None, None)


def write(data, destination=None, format=None, header=None, archive=False, *, strict=False,
          include_provisional=True, progress=None):
    """Writes observations in one of the five formats.

    data         vantiro.Observations, a pandas DataFrame (from to_pandas() or built by hand)
                 or a dict of ADES field name -> array; a "kind" column of "radar" makes radar
                 records, of anything else optical ones
    destination  a path, or None to get the text back
    format       the target format (required)
    header       the obsContext as read() gives it; by default the one read with the data
    archive      for data read from an 80-column file: keep what only an archive wants
                 (subFmt, subFrm, precTime, precRA, precDec, deprecated) in ADES output;
                 without it the ADES output suits a submission, as the command line's does
    strict       refuse (vantiro.Error, nothing written) instead of warning when something is
                 left out: a column that is no ADES field, what the target cannot hold
    include_provisional  80-column output: pack the provisional designation beside the
                 permanent one when both are known
    progress     optional callable progress(observations_done, fraction)

    The file appears only when complete. Gives the text when destination is None.
    """
    if format is None:
        raise TypeError("write() needs the target format, e.g. format=\"ades-psv-2022\"")
    columns, read_header, source_format, written = _frame_parts(data)
    if header is None:
        header = read_header
    target = _engine.format_name(str(format))
    drop_archive_fields = source_format == "obs80" and not archive and target != "obs80"
    notes = []
    if drop_archive_fields:
        columns = _with_submission_catalogue(columns, header, notes)
    given, unknown, kinds, rows = [], [], None, None
    for name, values in columns.items():
        name = str(name)
        if name == "kind":
            kinds = _as_array(values).astype(object)
            rows = len(kinds) if rows is None else rows
            continue
        if name not in FIELDS:
            unknown.append(name)
            continue
        if drop_archive_fields and name in _ARCHIVE_ONLY:
            continue
        column = _engine_column(name, values, written(name))
        rows = len(column[2]) if rows is None else rows
        given.append(column)
    if kinds is not None and len(kinds) != rows:
        raise ValueError("column kind has another length than the others")
    if unknown:
        notes.append(f"{len(unknown)} columns that are no ADES field left out: {', '.join(unknown)}")
        if strict:
            raise Error("Strict: nothing written, as " + notes[0])
    text, summary, _ = _engine.write(given, rows or 0, kinds, _destination(destination), target,
                                     header, include_provisional, strict, progress)
    _report(notes + list(summary))
    return text


def convert(source, destination=None, *, to, source_format="auto", blocks="merge", archive=False,
            strict=False, engine="own", include_provisional=True, progress=None):
    """Converts an input as `vantiro convert` does.

    source       a path, or the input itself as bytes or a str holding a line break
    destination  a path, or None to get the converted text back
    to           the target format; source_format "auto" or the format the input must be
    blocks       "merge" or "separate" for inputs of several ADES blocks
    archive      80-column input: also keep what only an archive wants
    strict       refuse (vantiro.Error, nothing written) when an input line is left out or changed
    engine       "own", or "iau" for the reference toolkit's converters
    progress     optional callable progress(observations_done, fraction_read)

    What is left out or changed is reported as a LeftOutWarning, as the toolkit's report.
    """
    path, data = _source(source)
    text, summary, _, report = _engine.convert(path, data, _destination(destination), str(to), str(source_format),
                                               str(blocks), archive, strict, str(engine), include_provisional,
                                               progress, _tools_directory())
    _report(list(summary) + ([report.rstrip("\n")] if report.strip() else []))
    return text


def detect(source):
    """The detected format of an input (a path, bytes or a text) and its number of ADES blocks."""
    path, data = _source(source)
    return Detected(*_engine.detect(path, data))


def validate(source, format="auto", schema=None):
    """Checks an input as `vantiro validate` does.

    schema None runs the own engine's plausibility checks; "submit" or "general" checks an ADES
    XML or PSV input against the reference toolkit's schema. Gives Validation(ok, messages),
    true when the input passed; the messages are the findings or the validator's report.
    """
    path, data = _source(source)
    ok, messages = _engine.validate(path, data, str(format), "" if schema is None else str(schema),
                                    _tools_directory())
    return Validation(ok, list(messages))
