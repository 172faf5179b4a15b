#pragma once

// Installs an implementation of an interface that the lower layers reach through one installed
// pointer (Install sets it and returns the one before, Current reads it) for as long as this
// object lives, and puts the one installed before back when it goes, unless another has been
// installed over it since (which then stays). The implementation holds one as a member, made
// with `this`: installed once it is made, taken away before it goes. Implementations go in the
// reverse order of their making: the one put back must still be there (one that may go before
// one made after it, like the header strip's OUT lamp, takes itself away by hand and puts
// nothing back).
template <typename Interface, Interface *(*Install)(Interface *), Interface *(*Current)()>
class Installed
{
public:
    explicit Installed(Interface *implementation)
        : m_implementation(implementation), m_before(Install(implementation))
    {
    }
    ~Installed()
    {
        if (Current() == m_implementation)
            Install(m_before);
    }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

    // The implementation installed before this one (nullptr: none).
    Interface *before() const { return m_before; }

private:
    Interface *m_implementation;
    Interface *m_before;
};
