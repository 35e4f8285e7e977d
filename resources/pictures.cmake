# The pictures kept as text maps and the files made from them, which are committed beside
# their sources so that the layout compiler and the resource compilers read plain files.
# Each entry: SOURCE|OUTPUT[|OUTPUT...], relative to this folder.
set(KEST_PICTURES
    "brennik/window-glyph.txt|brennik/window-glyph.bmp"
    "brennik/mainicon.txt|brennik/mainicon.ico"
    "measure/mainicon.txt|measure/mainicon.ico"
    "info/emblem.txt|info/emblem.bmp"
    "info/ok-glyph.txt|info/ok-glyph.bmp"
    "info/caption-strip.txt|info/caption-strip.bmp")
