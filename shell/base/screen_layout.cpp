#include "shell/base/screen_layout.h"

namespace zor {

ScreenLayout Layout;

} // namespace zor
