#pragma once
// A game window under test as the system sees it: found by its text, its pixels read back from
// the screen, the system's own messages sent to it, and the drawing objects still free.
#include <cstdint>
#include <string>

namespace test_native {

// Puts the calling thread, before it has any window, on a desktop of this process's own: test
// programs sharing one prefix would otherwise share the desktop, its window order and its
// activation, and cover or deactivate each other's windows. False when the system refuses.
bool UseADesktopOfItsOwn();
void* FindGameWindow(const std::string& utf8Title);   // null when there is none
int WindowWidth(void* hwnd);                           // outer, real pixels
// A pixel of the window as it is on the screen, frame included, 0x00BBGGRR.
uint32_t WindowPixel(void* hwnd, int x, int y);
// What the system sends for a frame to be painted and for a change of activation.
void SendNonClientPaint(void* hwnd);
void SendActivation(void* hwnd, bool active);
// What the window answers when a character matched no access letter of its menu bar (menu -1)
// or of the menu bar's popup at that place: the item it chooses, or -1.
int MenuCharChoice(void* hwnd, wchar_t typed, int menu);
// A key as the system hands it over: the press with the character it types already queued
// (none for 0), or the release.
void SendKey(void* hwnd, bool down, int scanCode, unsigned virtualKey, wchar_t typed);
// Types the text into the control that has the keyboard, a character at a time.
void TypeIntoFocus(const std::wstring& text);
// What the system sends when the user's session ends: asks, then tells. True when the window
// agreed to end.
bool EndSession(void* hwnd);
// Runs the thread's messages for a while, so that what was posted or invalidated is handled.
void PumpMessages(int milliseconds);
// How many more drawing objects the process could make now: what a paint leaks comes off it.
int FreeGdiSlots();

}
