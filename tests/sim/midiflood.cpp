// A MIDI flood on JACK: client "flood" with the output port "flood out". Once something
// connects to that port it sends one message (given in hex) the given number of times, as
// fast as the JACK cycles take them, prints "sent <count>" and ends.
//
//     midiflood <count> <hex bytes>        e.g. midiflood 10000 F0012F02F7

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

jack_port_t *out = nullptr;
std::vector<unsigned char> message;
std::atomic<long> remaining{0};
std::atomic<bool> sending{false};

int process(jack_nframes_t frames, void *)
{
    void *buffer = jack_port_get_buffer(out, frames);
    jack_midi_clear_buffer(buffer);
    if (!sending)
        return 0;
    // As many as the cycle's buffer holds, one frame apart.
    for (jack_nframes_t frame = 0; frame < frames && remaining > 0; ++frame) {
        if (jack_midi_event_write(buffer, frame, message.data(), message.size()) != 0)
            break;
        --remaining;
    }
    return 0;
}

bool parseHex(const char *text, std::vector<unsigned char> &bytes)
{
    const std::string hex(text);
    if (hex.empty() || hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || !parseHex(argv[2], message)) {
        std::fprintf(stderr, "usage: midiflood <count> <hex bytes>\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    remaining = count;
    jack_status_t status;
    jack_client_t *client = jack_client_open("flood", JackNoStartServer, &status);
    if (!client) {
        std::fprintf(stderr, "no JACK server\n");
        return 1;
    }
    out = jack_port_register(client, "flood out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client, process, nullptr);
    if (!out || jack_activate(client) != 0) {
        std::fprintf(stderr, "could not open the port\n");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    // Waits (up to a minute) for a reader, then lets its connection settle.
    for (int i = 0; i < 6000 && jack_port_connected(out) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (jack_port_connected(out) == 0) {
        std::fprintf(stderr, "nobody connected\n");
        jack_client_close(client);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sending = true;
    while (remaining > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The last cycle's events are delivered before the client goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::printf("sent %ld\n", count);
    std::fflush(stdout);
    jack_client_close(client);
    return 0;
}
