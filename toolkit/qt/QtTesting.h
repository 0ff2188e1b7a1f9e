#pragma once
// For tests of this backend that look at its Qt widgets; built into tests alone.
#include "toolkit/MainForm.h"
#include "toolkit/qt/MainFormImpl.h"

namespace tk {
MainForm::Impl* ImplOf(const MainForm& form);
}
