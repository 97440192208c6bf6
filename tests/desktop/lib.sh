# The helpers of the real-window tests, on every desktop: source this file
# from a test script. BOMO (the program) and E2E_SHOTS (where screenshots go)
# come from the test's environment. Each job has a file of its own:
#   session.sh       the X server, the processes started, failing and notes
#   screenshots.sh   pictures of windows, their colours and differences
#   window_place.sh  the windows on the screen, their place, the full screen
#   pace.sh          the ticks going on, the knock-aways' time on the screen
#   play.sh          the game played through the bot, and its record

set -euo pipefail

readonly DESKTOP_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The folder of the Linux window tests, with the stored first frames.
readonly E2E_DIR=$(cd "$DESKTOP_DIR/../e2e" && pwd)

: "${BOMO:?BOMO must name the game program}"
: "${E2E_SHOTS:?E2E_SHOTS must name the folder for screenshots}"
mkdir -p "$E2E_SHOTS"

source "$DESKTOP_DIR/session.sh"
source "$DESKTOP_DIR/screenshots.sh"
source "$DESKTOP_DIR/window_place.sh"
source "$DESKTOP_DIR/pace.sh"
source "$DESKTOP_DIR/play.sh"
