// SPDX-License-Identifier: MIT
// Must not compile: the math library and the model never see Qt's headers.
#include "math_lib/operations.h"

#include <QString>

QString leaked_toolkit_type;
