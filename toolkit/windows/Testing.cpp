// The testing library: the controls of toolkit/Testing.h over the backend's hooks.
#include "toolkit/Testing.h"

#include "toolkit/SurfacePixels.h"
#include "toolkit/windows/Hooks.h"
#include "toolkit/windows/PictureImpl.h"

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
    if (picture.IsNull() || picture.impl()->pixels.empty()) return 0xFFFFFFFFu;
    return SurfacePoint(picture.impl()->View(), x * TwipsPerPixel, y * TwipsPerPixel);
}

}
