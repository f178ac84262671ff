#pragma once

// Moves and widens the fixed set of controls of the language whose file was just loaded at
// start-up, once, on the windows as they were made, for captions longer or shorter than the
// English ones they were laid out for; French and Italian also set FrenchLayout and
// ItalianLayout. Then a button whose caption still does not fit grows into the room beside it,
// in any language.
void AdjustLayoutForLanguage(int languageId);

// Set once when the French or Italian language file was loaded at start-up; the found layout
// spreads its two outer buttons further for their longer captions.
extern bool FrenchLayout;
extern bool ItalianLayout;
