#include "toolkit/windows/native/SoundCalls.h"

#include <windows.h>
#include <mmsystem.h>

namespace native::sound {
namespace {
// The multimedia library, with the audio drivers it brings, is loaded once: after the first
// frame on a thread of its own, or by the first sound if that comes first, which waits for it.
using PlayFunction = BOOL(WINAPI*)(LPCWSTR, UINT);
INIT_ONCE loading = INIT_ONCE_STATIC_INIT;
PlayFunction play = nullptr;

template <class Function>
Function Find(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Opening the output once, in our sounds' format, brings in the audio driver and its connection
// to the sound server, which the first sound would otherwise wait for.
void OpenOutputOnce(HMODULE library)
{
    using Open = MMRESULT(WINAPI*)(LPHWAVEOUT, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD);
    using Close = MMRESULT(WINAPI*)(HWAVEOUT);
    const auto open = Find<Open>(library, "waveOutOpen");
    const auto close = Find<Close>(library, "waveOutClose");
    if (!open || !close) return;
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 22050 * 2, 2, 16, 0};
    HWAVEOUT output = nullptr;
    if (open(&output, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) close(output);
}

BOOL CALLBACK Load(PINIT_ONCE, PVOID, PVOID*)
{
    HMODULE library = LoadLibraryW(L"winmm.dll");
    if (!library) return TRUE;
    play = Find<PlayFunction>(library, "sndPlaySoundW");
    OpenOutputOnce(library);
    return TRUE;
}

PlayFunction Player()
{
    InitOnceExecuteOnce(&loading, Load, nullptr, nullptr);
    return play;
}

DWORD WINAPI LoadOnThread(LPVOID)
{
    Player();
    return 0;
}

void CALLBACK Idle(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (HANDLE thread = CreateThread(nullptr, 0, LoadOnThread, nullptr, 0, nullptr)) CloseHandle(thread);
}
}

void LoadAfterFirstFrame()
{
    // A timer's message comes only when nothing else waits: after the window's first paint.
    SetTimer(nullptr, 0, 0, Idle);
}

bool PlayInBackground(std::string wave)
{
    const PlayFunction sndPlaySound = Player();
    if (!sndPlaySound) return false;
    // The system reads the sound from memory while it plays, so the bytes stay here until the
    // next one; played from memory, no path (one with Cyrillic letters, say) can make it silent.
    static std::string playing;
    sndPlaySound(nullptr, 0);   // stops the one playing before its bytes go
    playing = std::move(wave);
    // No default sound in place of one that cannot be played: silence instead.
    return sndPlaySound(reinterpret_cast<LPCWSTR>(playing.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY) != FALSE;
}

}
