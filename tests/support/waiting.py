"""Every wait of the tests polls for what it expects, with a bound, so that a
loaded machine only makes them slower, never wrong."""

import time

WAIT_SECONDS = 15.0
POLL_SECONDS = 0.02


def wait_until(probe, description, seconds=WAIT_SECONDS, explain=None):
    """Polls probe() until it gives something true, and gives that; after
    `seconds`, fails, saying what it waited for and what explain() says."""
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {seconds:g}s for {description}" + (explain() if explain else ""))
        time.sleep(POLL_SECONDS)
