"""Art of the station frame that every station shares: the button that leads on, and the hint
(a pointing hand over a pulsing ring) that shows a child where to drag or tap."""
import make_art as A


def arrow(cx, cy, s):
    d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        A.f(cx - 0.42 * s), A.f(cy - 0.16 * s), A.f(cx + 0.02 * s), A.f(cy - 0.16 * s),
        A.f(cx + 0.02 * s), A.f(cy - 0.42 * s), A.f(cx + 0.46 * s), A.f(cy),
        A.f(cx + 0.02 * s), A.f(cy + 0.42 * s), A.f(cx + 0.02 * s), A.f(cy + 0.16 * s),
        A.f(cx - 0.42 * s), A.f(cy + 0.16 * s))
    return A.path(d, A.WHITE, A.PLUM, A.UI_INK)


def write_all():
    A.write("ui/frame/next", (0, 0, 240, 240),
            A.round_button(120, 120, 105, "#6fdc8c") + arrow(126, 114, 120)
            + A.sparkle(200, 40, 22))
    # World art, 100 px per unit: the hand's fingertip is its pivot, so placing the hint on a
    # target puts the fingertip there.
    A.write("fx/hint_hand", (-60, -10, 120, 130),
            A.pointing_hand(0, 55, 110).replace('stroke-width="9"', 'stroke-width="5"'), (0, 0))
    ring = (A.circle(0, 0, 52, "none", "#ffffff", 14, ' opacity="0.9"')
            + A.circle(0, 0, 52, "none", "#ff8fc4", 7)
            + A.sparkle(44, -40, 12) + A.sparkle(-46, 36, 9))
    A.write("fx/hint_ring", (-70, -70, 140, 140), ring, (0, 0))
