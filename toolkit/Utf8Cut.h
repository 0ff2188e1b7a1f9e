#pragma once
// Where text[0, n) ends once an incomplete UTF-8 sequence at its end is dropped: a cut at a
// byte limit must not leave half a letter behind.
namespace tk {
int WholeUtf8Sequences(const char* text, int n);
}
