# The Windows build's settings, read by the top CMakeLists.txt before
# anything is built.

# Numbers as text with the C library's printf and strtod: the C++ library's
# floating-point to_chars and from_chars cost the program about 200 KB, and
# mingw-w64's own printf and strtod (correctly rounded) give the same text, as
# the Windows tests check.
option(BOMO_NUMBERS_BY_PRINTF "Print and read numbers with printf and strtod" ON)
