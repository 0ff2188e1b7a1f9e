# The Windows zip and installer (cpack in the Windows build).
