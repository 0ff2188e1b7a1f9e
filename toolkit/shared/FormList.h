#pragma once
// Inside the toolkit: the main windows alive now, for the end of the program.
namespace tk {
// Unloads every main window still loaded (the program is ending).
void UnloadAllForms();
}
