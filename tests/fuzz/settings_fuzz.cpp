// Puts arbitrary bytes into the three text settings files (the MIDI settings, the editor options
// and the port and channel file) and reads them as the start does. What was read is then written
// and read back: the second write must give the same bytes as the first, so no value read from a
// bad file changes on its way through a quit.
//
// Most inputs go through the readers and writers in memory, which costs microseconds. One input
// in 64, picked by a hash of all its bytes (so the inputs kept for its coverage do not all lead
// back to it), goes through the files of a private application folder on a RAM disk, as the
// start and the quit do it: each of those writes, renames and reads a dozen files.

#include "core/app/Session.h"
#include "FuzzAppFolder.h"

#include "core/app/Preferences_Module.h"
#include "core/app/Preferences_Module_Editor.h"

#include <cstdint>

using FuzzAppFolder::check;

namespace {

struct SettingsFile
{
    QString path;
    bool (*readWrite)(Preferences_Module::Access mode);
    void (*parse)(const QByteArray &text);
    QByteArray (*text)();
};

// What each file holds after the last input: an input gives its bytes to one file or all.
QByteArray held[3];

bool throughFiles(const uint8_t *data, size_t size)
{
    return FuzzAppFolder::hashOf(data, size) % 64 == 0;
}

void runInMemory(const SettingsFile (&files)[3])
{
    // As at start and quit: every file is read, then every file written. Two files carry the
    // port numbers, so reading one file and writing it before the next is read would differ.
    for (int k = 0; k < 3; ++k)
        files[k].parse(held[k]);
    QByteArray first[3];
    for (int k = 0; k < 3; ++k)
        first[k] = files[k].text();
    for (int k = 0; k < 3; ++k)
        files[k].parse(first[k]);
    for (int k = 0; k < 3; ++k) {
        check(files[k].text() == first[k]);
        held[k] = first[k];
    }
}

void runThroughFiles(const SettingsFile (&files)[3])
{
    constexpr auto read = Preferences_Module::Access::Read;
    constexpr auto write = Preferences_Module::Access::Write;
    for (int k = 0; k < 3; ++k)
        FuzzAppFolder::writeFile(files[k].path, held[k]);
    for (const SettingsFile &file : files)
        file.readWrite(read);
    for (const SettingsFile &file : files)
        check(file.readWrite(write));
    QByteArray first[3];
    for (int k = 0; k < 3; ++k)
        first[k] = FuzzAppFolder::readFile(files[k].path);
    for (const SettingsFile &file : files)
        file.readWrite(read);
    for (int k = 0; k < 3; ++k) {
        check(files[k].readWrite(write));
        check(FuzzAppFolder::readFile(files[k].path) == first[k]);
        // The file writer and the text agree.
        check(files[k].text() == first[k]);
        held[k] = first[k];
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzAppFolder::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzAppFolder::InputSession running;
    using namespace Preferences_Module;
    static const SettingsFile files[] = {
        {FuzzAppFolder::path() + MIDI_File_Name(), ReadWrite_MIDI, ParseMidiText, MidiText},
        {FuzzAppFolder::path() + PREF_File_Name(), ReadWrite_PREF, ParsePrefText, PrefText},
        {FuzzAppFolder::path() + INI_File_Name(), ReadWrite_INI, ParseIniText, IniText},
    };
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first byte picks which file gets the input; the others keep what the last run wrote.
    const unsigned pick = size > 0 ? data[0] % 4 : 3;
    for (unsigned k = 0; k < 3; ++k) {
        if (pick == k || pick == 3)
            held[k] = input;
    }
    if (throughFiles(data, size))
        runThroughFiles(files);
    else
        runInMemory(files);
    return 0;
}
