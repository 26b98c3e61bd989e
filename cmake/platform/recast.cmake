# Navigation meshes and crowds: Recast builds the mesh, Detour queries it, DetourCrowd moves the agents.
# Debian ships the libraries without a CMake package, so they are found by name.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
target_include_directories(platform PRIVATE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(platform PRIVATE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
