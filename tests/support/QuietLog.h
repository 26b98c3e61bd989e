#pragma once

#include "platform/log/QuietLog.h"

using platform::QuietLog;
