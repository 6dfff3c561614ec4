"""Long work releases the GIL, reports progress and stops on an interrupt or a failing callback."""

import threading

import numpy as np
import pytest

import vantiro

LINE = "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41\n"


@pytest.fixture(scope="module")
def large_obs80():
    return ("COD I41\n" + LINE * 200_000).encode()


def test_a_second_thread_runs_while_reading(large_obs80):
    ticks = []
    reading = threading.Event()
    stop = threading.Event()

    def count():
        reading.wait()
        while not stop.is_set():
            ticks.append(1)
    counter = threading.Thread(target=count)
    counter.start()
    seen = []

    def progress(done, fraction):
        reading.set()
        seen.append((len(ticks), done, fraction))
    try:
        observations = vantiro.read(large_obs80, progress=progress)
    finally:
        stop.set()
        reading.set()
        counter.join()
    assert len(observations) == 200_000
    assert seen[-1][0] > seen[0][0], "the other thread did not run meanwhile"
    fractions = [fraction for _, _, fraction in seen]
    assert fractions == sorted(fractions) and 0 <= fractions[0] and fractions[-1] <= 1


def test_an_exception_in_the_callback_stops_the_work_and_nothing_is_written(large_obs80, tmp_path):
    def interrupt(done, fraction):
        if done > 0:
            raise KeyboardInterrupt
    destination = tmp_path / "out.psv"
    with pytest.raises(KeyboardInterrupt):
        vantiro.convert(large_obs80, destination, to="psv", progress=interrupt)
    assert not destination.exists()
    with pytest.raises(KeyboardInterrupt):
        vantiro.read(large_obs80, progress=interrupt)
    columns = vantiro.read(large_obs80).columns
    with pytest.raises(KeyboardInterrupt):
        vantiro.write(columns, destination, format="psv", progress=interrupt)
    assert not destination.exists()


def test_writing_reports_progress_to_the_end(large_obs80):
    columns = vantiro.read(large_obs80).columns
    seen = []
    text = vantiro.write(columns, format="obs80", progress=lambda done, fraction: seen.append((done, fraction)))
    assert text.count("\n") == 200_001
    assert seen[-1] == (200_000, 1.0)
    assert np.all(np.diff([done for done, _ in seen]) >= 0)
