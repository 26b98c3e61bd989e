#pragma once

// Forward declarations of the scene-file layer, for component headers that only name its types (every
// component's static Fields(FieldList<T>&)); the full definitions are needed where the fields are listed.
namespace platform {

template <typename T>
class FieldList;

}  // namespace platform
