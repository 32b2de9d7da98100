"""Brakko's type scale: the only text sizes a screen uses, in canvas units of the reference
resolution (engine/ui/ui_style.h holds the same steps as UiTypeScale, and a content test holds
every screen to them). Screen generators name a step instead of writing a size.
"""

CAPTION = 30   # small print: hints, tile names, row details
BODY = 40      # labels, buttons, list rows
HEADING = 56   # panel headings, big buttons
TITLE = 80     # screen titles
NUMBER = 120   # the numbers a screen is about: rewards, levels, coins won
DISPLAY = 220  # the countdown

STEPS = (CAPTION, BODY, HEADING, TITLE, NUMBER, DISPLAY)


def nearest(size):
    """The step closest to a design size, by ratio (how it reads, not by units)."""
    return min(STEPS, key=lambda step: max(step, size) / min(step, size))
