/*
 * Gives the category menu the program library's labels, installed for as long as this object
 * lives.
 */
#include "app/AppCategoryNames.h"

#include "core/app/Session.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"

AppCategoryNames::AppCategoryNames() { Declaration_Module::installCategoryNames(this); }

AppCategoryNames::~AppCategoryNames()
{
    // The hook is cleared only while a session exists and this object is still the installed one.
    if (hasSession() && Declaration_Module::installedCategoryNames() == this)
        Declaration_Module::installCategoryNames(nullptr);
}

std::optional<QStringList> AppCategoryNames::categoryNames() const
{
    if (!NewLibrary_Module::PLIB())
        return std::nullopt;
    QStringList names;
    // Indices 0 through 25 inclusive make the 26 labels.
    for (int c = 0; c <= 25; ++c)
        names << NewLibrary_Module::PLIB()->Cat_Label[size_t(c)];
    return names;
}
