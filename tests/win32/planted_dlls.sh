#!/usr/bin/env bash
# BOMO.exe and bomo-replay.exe run no code from the folder they are unzipped
# into. A DLL that writes a marker beside itself and ends any program that
# loads it with status 42 (bomo-planted.dll) is put beside them, one name at a
# time, under the name of each DLL the programs could load that Windows does
# not always take from its system folder: winmm.dll (once imported for the
# timer period), windowscodecs.dll (WIC, reached through COM), xinput1_4.dll
# and xinput9_1_0.dll (gamepads), and uxtheme.dll, which the window's own
# theming loads by its bare name after the program has started. Wine is told
# to prefer a DLL found beside the program for that name
# (WINEDLLOVERRIDES=NAME=n,b), as Windows does for such names. For each name:
# - the plant works: bomo-dll-loader.exe in the same folder, loading the name
#   with the default search order, ends with status 42 and leaves the marker;
# - BOMO.exe shows its first frame, the Linux build's first frame pixel for
#   pixel, and ends with status 0 at Alt+F4;
# - bomo-replay.exe replays a game with the same bytes as the Linux
#   bomo-replay, and ends with status 0;
# - the marker never appears.
source "$(dirname "$0")/lib.sh"
readonly GOLDEN=$(dirname "$0")/../e2e/golden/first-frame.png
readonly PLANT=$WIN_PROGRAMS/bomo-planted.dll
readonly LOADER=$WIN_PROGRAMS/bomo-dll-loader.exe
readonly SCRIPT=$(dirname "$0")/scripts/knock_aways.txt
readonly NAMES=(winmm.dll windowscodecs.dll xinput1_4.dll xinput9_1_0.dll uxtheme.dll)
pointer_away

timeout -s KILL 60 "$BOMO_REPLAY" --calls <"$SCRIPT" >"$E2E_TMP/linux-replay.out" ||
    fail "the Linux bomo-replay failed on $SCRIPT"

# plant_taken: the plant's marker is in the folder, under the DLL's name as
# the loader spelled it (WINMM.dll.loaded for an import of WINMM.dll).
plant_taken() {
    [[ -n "$(find "$folder" -maxdepth 1 -iname "$name.loaded")" ]]
}

# The game from the folder with the plant, as catch_first_frames starts it.
start_planted_game() {
    spawn 120 wine "$folder/BOMO.exe" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
    GAME_PID=$LAST_PID
}

# Once the bot has its frames: Alt+F4, and the game's own exit status.
during_first_frames() {
    local id
    ! plant_taken || fail "$name: BOMO.exe loaded the plant"
    id=$(window_named BOMO)
    focus_on "$id"
    timeout -s KILL 5 xdotool key alt+F4
    wait_game
    PLANTED_GAME_STATUS=$GAME_STATUS
}

for name in "${NAMES[@]}"; do
    folder=$E2E_TMP/${name%.dll}
    mkdir -p "$folder"
    cp "$BOMO_EXE" "$WIN_REPLAY" "$LOADER" "$folder/"
    cp "$PLANT" "$folder/$name"
    export WINEDLLOVERRIDES="${name%.dll}=n,b"

    status=0
    wine_run 60 "$folder/bomo-dll-loader.exe" "$name" >/dev/null 2>&1 || status=$?
    [[ "$status" == 42 ]] && plant_taken ||
        fail "$name: the plant was not taken by a program loading it by name (status $status)"
    find "$folder" -maxdepth 1 -iname "$name.loaded" -delete

    status=0
    wine_run 120 "$folder/bomo-replay.exe" --calls <"$SCRIPT" >"$E2E_TMP/replay.out" \
        2>"$E2E_TMP/replay.err" || status=$?
    [[ "$status" == 0 ]] || fail "$name: bomo-replay.exe ended with status $status"
    cmp -s "$E2E_TMP/linux-replay.out" "$E2E_TMP/replay.out" ||
        fail "$name: bomo-replay.exe prints other bytes than the Linux bomo-replay"
    ! plant_taken || fail "$name: bomo-replay.exe loaded the plant"

    export E2E_SHOTS=$WINE_SHOTS/${name%.dll}
    mkdir -p "$E2E_SHOTS"
    PLANTED_GAME_STATUS=
    catch_first_frames 1 start_planted_game
    differ=$(differing_pixels "$FRAMES_DIR/frame-0.png" "$GOLDEN")
    [[ "$differ" == 0 ]] || fail "$name: the first frame differs from the Linux build's in $differ pixels"
    [[ "$PLANTED_GAME_STATUS" == 0 ]] ||
        fail "$name: BOMO.exe ended with status $PLANTED_GAME_STATUS at Alt+F4"
    ! plant_taken || fail "$name: BOMO.exe loaded the plant"
    unset WINEDLLOVERRIDES
    note "$name: taken by a program loading it by name; BOMO.exe and bomo-replay.exe left it alone"
done

echo "planted DLLs: ok (${NAMES[*]})"
