// The testing library: the controls of toolkit/Testing.h over the backend's hooks.
#include "toolkit/Testing.h"

#include "toolkit/qt/Colours.h"
#include "toolkit/qt/Hooks.h"
#include "toolkit/qt/PictureImpl.h"
#include "toolkit/qt/QtTesting.h"

namespace tk {

void RecordSounds(std::vector<std::string>* requests) { hooks::SoundRequests = requests; }
void SetDialogShownHook(std::function<void(DialogForm&)> hook) { hooks::DialogShown() = std::move(hook); }

void RegistrySetValue(HKEY root, const std::string& subKey, const std::string& name, uint32_t type,
                      const std::vector<uint8_t>& data)
{
    hooks::RegistrySetValue(root, subKey, name, type, data);
}
void RegistryClear() { hooks::RegistryClear(); }

void SetSystemMetric(int index, int value) { hooks::SetSystemMetric(index, value); }
void SetSysColor(int index, COLORREF colour) { hooks::SetSysColor(index, colour); }
void ResetSystemMetricsAndColours() { hooks::ResetSystemMetricsAndColours(); }

NONCLIENTMETRICSA NonClientMetrics() { return hooks::NonClientMetrics(); }
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics) { hooks::SetNonClientMetrics(metrics); }
void ResetNonClientMetrics() { hooks::ResetNonClientMetrics(); }

void ResetSettingsCache() { hooks::ResetSettingsCache(); }

uint32_t PixelOf(const Picture& picture, int x, int y)
{
    if (picture.IsNull() || !picture.impl()->Pixels().valid(x, y)) return 0xFFFFFFFFu;
    return FromQRgb(picture.impl()->Pixels().pixel(x, y));
}

MainForm::Impl* ImplOf(const MainForm& form) { return TestAccess::Impl(form); }

}
