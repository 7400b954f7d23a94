#pragma once
// Menus in the user's language: each action's "id$default" caption becomes the text of
// its id (TextTables::TranslateMenuText).

class QAction;
class QMenu;
class QMenuBar;
class QString;
class TextTables;

// Translates the actions of a menu bar or menu and of their submenus, four levels in
// all. Each action keeps its original caption, so translating again (after another
// load) starts from it. Nothing happens while no menu text is loaded.
void TranslateMenuBar(const TextTables& texts, QMenuBar* menuBar);
void TranslateMenu(const TextTables& texts, QMenu* menu);
// The "id$default" caption an action had before it was first translated.
QString SourceCaption(const QAction* action);
// An "id$default" caption as a window title: the id's text (the default text while no
// menu text is loaded), without its accelerator text and its "&" marks.
QString MenuCaptionTitle(const TextTables& texts, const QString& caption);
