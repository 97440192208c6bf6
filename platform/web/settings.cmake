# The web build's settings, read by the top CMakeLists.txt before anything
# is built.

# Exceptions for every program of the build, compiled and linked: without
# them the first throw ends the program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
