#include "library/Library_Class.h"

#include "library/NewLibrary_Module.h"

Library_Class::Library_Class()
{
    for (size_t c = 0; c < Cat_Label.size(); ++c)
        Cat_Label[c] = NewLibrary_Module::Default_Category(qint64(c));
}
