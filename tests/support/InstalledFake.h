#pragma once

#include <type_traits>
#include <utility>

// What an entry of an installed fake does when the test set no function for it.
enum class UnsetEntries
{
    // Passes on to the implementation installed before the fake (nothing, or the empty answer,
    // when there was none).
    PassOn,
    // Does nothing, or answers the empty value of the entry's answer (false, nullptr, 0, none).
    AnswerEmpty,
};

// The base of a test fake of an interface the lower layers reach through one installed pointer
// (Installation: the interface's Installed<>): the fake is installed for as long as it lives,
// and the one installed before is put back when it goes (unless another was installed over it
// since). A fake holds one std::function per entry and overrides each entry with one call of
// run(), which runs the function when set and otherwise does what `unset` says.
//
// The fake is installed before the derived fake's functions are made and taken away after they
// are gone. Nothing runs an entry in those moments: every caller reaches the installed fake on
// the user-interface thread, the one that makes and destroys it (the MIDI services' threads hand
// received bytes to that thread, they call no entry themselves).
template <typename Interface, typename Installation, UnsetEntries unset>
class InstalledFake : public Interface
{
public:
    InstalledFake(const InstalledFake &) = delete;
    InstalledFake &operator=(const InstalledFake &) = delete;

    // The implementation installed before this fake (nullptr: none).
    Interface *before() const { return m_installed.before(); }

protected:
    InstalledFake() = default;
    ~InstalledFake() override = default;

    // Runs `work` with the arguments when it is set; else, while passOn holds, the same entry of
    // the implementation installed before; else answers the empty value of the entry's answer.
    // The arguments reach either as the entry takes them (a reference stays the same object).
    template <typename Work, typename Answer, typename... Params>
    Answer run(const Work &work, Answer (Interface::*entry)(Params...), std::type_identity_t<Params>... args)
    {
        if (work)
            return work(std::forward<Params>(args)...);
        if (Interface *earlier = passOn ? before() : nullptr)
            return (earlier->*entry)(std::forward<Params>(args)...);
        if constexpr (!std::is_void_v<Answer>)
            return Answer{};
    }

    // True: an entry without its function passes on to the implementation installed before.
    bool passOn = unset == UnsetEntries::PassOn;

private:
    Installation m_installed{this};
};
