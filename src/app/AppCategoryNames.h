#pragma once

#include "controls/PopupMenus.h"

#include <QObject>

// The category menu's names: the program library's, which the user edits. The start-up installs
// one, held by the main window.
class AppCategoryNames final : public QObject, public Declaration_Module::CategoryNames
{
public:
    // Made installed; takes itself away when it goes.
    AppCategoryNames();
    ~AppCategoryNames() override;
    AppCategoryNames(const AppCategoryNames &) = delete;
    AppCategoryNames &operator=(const AppCategoryNames &) = delete;

    // The library's 26 names; nothing while there is no library.
    std::optional<QStringList> categoryNames() const override;
};
