"""Writes assets/art/README.md: how the art is made and every sprite name, grouped."""
import os
from registry import write_if_changed
import cats

INTRO = """\
# Art

Flat, outlined art in one palette (tools/art/svg.py). Every SVG here is written by
`python3 tools/art/generate.py`; edit the generator, run it, commit the SVGs. The build
(cmake/Assets.cmake) rasterises each sprite with rsvg-convert into
`<build>/assets/sprites/<name>.png` at the size the manifest gives; PNGs are never committed.
`tools/art/sheet.sh [REGEX] [OUT.png]` renders a contact sheet for checking.

## Manifest: sprites.txt

One sprite per line: `name svg-file width height [slice L T R B] [POINT X Y]...`

- `svg-file` is relative to `assets/art`; width and height are the PNG's pixel size.
- `slice L T R B`: 9-slice borders in pixels. Corners keep their size; edges stretch one way,
  the centre both ways. Panels, buttons, rows and bars carry one.
- `POINT X Y`: a named point in the sprite's own pixels (origin top-left, y down):
  `pivot` is where the object's origin belongs (feet of a cat, end of a racket handle, centre of
  a ball); `paw` is where a cat's racket paw is in that pose (the cat's racket, `cat_racket`, has
  its `pivot` at the handle end: put that on the paw); courts give `far`, `net` and `near` (the
  centre of the far baseline, the net and the near baseline).
- The same file may appear under two names (a ball's icon is its first spin frame).

## Conventions

- Cats: `cat_<look>_<pose>` with looks %(looks)s and poses `idle`, `ready` (before the hit,
  for "BeforeHitBall"), `swing` (forehand, "HitBall"), `swing2` (overhead, "HitBall2"),
  `follow` (after the hit, "AfterHitBall"). 400x440, facing the player, no racket in the paw.
- `cat_<look>` is a second name for `cat_<look>_idle`; for opponent portraits (carousel cells,
  leaderboard rows, result boards) prefer the head `avatar_<look>`, framed by `avatar_frame_*`.
- Balls: `ball_<id>` (shop and court sprite) and spin frames `ball_<id>_0` .. `_2`; 128x128.
  `burst_<id>`: the miss effect in the ball's colours (256x256); `burst_white` tints.
- Rackets: `racket_<id>`, head up, handle down, pivot at the handle end.
- Courts: `court_<theme>`, 1080x1920, net and lines included.
- Icons: white glyph with a dark outline (tint them with the image colour); `icon_reward`
  and `icon_trophy` are full colour.
- Buttons and panels are flat rounded slabs with a dark outline and a darker lip at the bottom; their
  slice borders keep the rounded corners and the lip.

## Cat animation states

The cat's racket (`cat_racket`) is its own object, so a clip swaps the cat's sprite and moves the
racket's pivot to the pose's `paw` point. Suggested clips (times in seconds from the trigger):

| State | Sprite keys | Then |
|---|---|---|
| `Idle` | 0 `idle` | loops |
| `BeforeHitBall` | 0 `ready` | holds (the serve follows) |
| `HitBall` | 0 `swing`, 0.12 `follow`, 0.45 `idle` | `Idle` |
| `HitBall2` | 0 `swing2`, 0.14 `follow`, 0.45 `idle` | `Idle` |
| `AfterHitBall` | 0 `follow`, 0.3 `idle` | `Idle` |

Paw points per pose (pixels in the 400x440 sprite; pivot at 200, 430):

%(paws)s

## Sprite names
"""


def write(reg, art_dir):
    groups = {}
    for s in reg.sprites:
        groups.setdefault(s.folder, []).append(s)
    looks = ", ".join(sorted({s.name.split("_")[1] for s in reg.sprites
                              if s.name.startswith("cat_") and s.name != "cat_racket"}))
    paws = "\n".join(f"- `{pose}`: {cats.paw_point(angle)}" for pose, (angle, _) in cats.POSES.items())
    out = [INTRO % {"looks": looks, "paws": paws}]
    for folder in sorted(groups):
        out.append(f"\n### {folder}\n\n")
        for s in groups[folder]:
            extra = f", slice {' '.join(map(str, s.slice))}" if s.slice else ""
            out.append(f"- `{s.name}` {s.w}x{s.h}{extra}\n")
    write_if_changed(os.path.join(art_dir, "README.md"), "".join(out))
