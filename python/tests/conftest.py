"""Where the tests find the project's fixtures and the shared corpus of real-world files."""

import os
from pathlib import Path

import numpy as np
import pytest

SOURCE = Path(os.environ.get("VANTIRO_SOURCE_DIR", Path(__file__).resolve().parents[2]))
DATA = SOURCE / "tests" / "data"


def corpus_root():
    elsewhere = os.environ.get("VANTIRO_CORPUS_DIR")
    return Path(elsewhere) if elsewhere else SOURCE / ".." / "shared" / "corpus"


@pytest.fixture
def data():
    return DATA


@pytest.fixture
def every_field_xml():
    return DATA / "python" / "every_field_2022.xml"


@pytest.fixture
def every_kind_obs80():
    return DATA / "python" / "every_kind.obs80"


def same_columns(a, b, skip=()):
    """Equal columns; right ascension and declination go out with eight decimals."""
    assert sorted(set(a) - set(skip)) == sorted(set(b) - set(skip))
    for name in a:
        if name in skip:
            continue
        if a[name].dtype == object:
            assert list(a[name]) == list(b[name]), name
        elif name in ("ra", "dec"):
            np.testing.assert_allclose(a[name], b[name], rtol=0, atol=5e-9, err_msg=name)
        else:
            np.testing.assert_array_equal(a[name], b[name], err_msg=name)
