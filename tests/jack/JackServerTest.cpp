// Proves the JACK fixture: a client opens against the private dummy server,
// gets its sample rate and buffer size, and can register and connect ports.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <cstdlib>
#include <string>

namespace {

TEST(JackServer, ClientOpensAgainstTheDummyServer) {
  const char* server = std::getenv("JACK_DEFAULT_SERVER");
  ASSERT_NE(server, nullptr) << "the test runs behind the JACK fixture";

  jack_status_t status{};
  jack_client_t* client = jack_client_open(
      "halvo-fixture-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
      &status, server);
  ASSERT_NE(client, nullptr) << "status " << status;

  EXPECT_EQ(jack_get_sample_rate(client), 48000u);
  EXPECT_EQ(jack_get_buffer_size(client), 256u);

  jack_port_t* out =
      jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(jack_activate(client), 0);
  const std::string from = std::string(jack_get_client_name(client)) + ":out";
  EXPECT_EQ(jack_connect(client, from.c_str(), "system:playback_1"), 0);

  jack_deactivate(client);
  jack_client_close(client);
}

}  // namespace
