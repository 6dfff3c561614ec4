"""The real-world files of the shared corpus: everything the engine reads comes back the same
through columns, in ADES XML (which keeps the observations in their order)."""

import warnings

import pytest

import vantiro
from conftest import corpus_root, same_columns

FILES = sorted(path for path in corpus_root().rglob("*") if path.is_file() and path.name != "PROVENANCE.md") \
    if corpus_root().is_dir() else []


@pytest.mark.skipif(not FILES, reason="the shared corpus is absent")
@pytest.mark.parametrize("path", FILES, ids=lambda path: f"{path.parent.name}/{path.name}")
def test_corpus_file_reads_and_writes_back(path):
    try:
        observations = vantiro.read(path)
    except vantiro.Error:
        pytest.skip("the engine does not read this file")  # an HTML page, for instance
    if len(observations) == 0:
        return
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vantiro.LeftOutWarning)
        back = vantiro.read(vantiro.write(observations, format="ades-xml-2022", archive=True))
    same_columns(observations.columns, back.columns)
