#pragma once

// The kinds of file the open and save dialogs handle, and how a dialog is used. Each enumerator
// carries the number the program has always used for it.

// The file kinds of Files_Module::F_LOAD / F_SAVE.
enum class FileKind : int {
    MainSettings = 5,
    AllBanks = 6, // .ver_2
    PolySequencerTemplates = 12,
    RawSysex = 15, // .syx
    ArpTemplates = 16,
    FilterTemplates = 17,
    LayerTemplates = 18,
    GatedSequencerTemplates = 19,
    EffectTemplates = 25,
};

// Who takes the bytes of a raw SysEx file once F_LOAD has read it.
enum class SysexTarget : int {
    Nobody = 0,
    Banks = 98,
    Library = 99,
};

// Whether a file dialog opens a file to read it or saves one.
enum class DialogMode : int {
    Load = 1,
    Save = 2,
};

// The open dialogs of the Zarezev '08 importer, by the '08 file type each one offers. Only Bank
// and Single are ever opened; the others name the types no dialog offers.
enum class Z8FileKind : int {
    Bank = 7,
    Library = 8,
    Programs = 9,
    Single = 10,
    AllBanks = 11,
    SequenceTemplates = 12,
    RawSysex = 15,
};
