# Bullet: colliders, trigger volumes, queries, rigid bodies and the character mover's sweeps.
if(NOT TARGET PkgConfig::BULLET)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
# Only the physics folder includes Bullet; the headers it exposes stay free of it.
target_link_libraries(platform PRIVATE PkgConfig::BULLET)
