#pragma once
// A raw HTTP client for black-box tests over 127.0.0.1: sends bytes, reads until the server closes.

#include <chrono>
#include <cstdint>
#include <string>

#include "lan/json.hpp"

namespace keldra_gymora::lan::testing {

struct Exchange {
  std::string received;               // everything the server sent
  bool closed = false;                // the server closed (or reset) the connection within the limit
  std::chrono::milliseconds elapsed{};
};

// Sends `request` (then keeps the connection open, sending nothing more) and reads until the
// server closes or `limit` passes.
Exchange send_raw(std::uint16_t port, const std::string& request,
                  std::chrono::milliseconds limit = std::chrono::seconds(8));

struct Answer {
  int status = 0;
  std::string head;
  std::string body;
  Json json() const { return Json::parse(body); }
};

// Splits a received answer into status, head and body; status 0 when nothing came.
Answer parse_answer(const std::string& received);

// One request with an optional bearer token, JSON body and further header lines ("Name: value\r\n" each).
Answer request(std::uint16_t port, const std::string& method, const std::string& target, const std::string& token = "",
               const std::string& body = "", const std::string& headers = "");

// The value of a header of an answer's head (names compared without case); empty when absent.
std::string header_value(const Answer& answer, const std::string& name);

// A port that nothing listens on now (the system's choice, released at once): the server binds
// exactly the port it is given, and the default one may be another program's.
std::uint16_t free_port();

// Signs in an account made by `team_account(id, identifiant, ...)`; its token, empty when refused.
std::string login_token(std::uint16_t port, const std::string& identifiant, const std::string& id);

}  // namespace keldra_gymora::lan::testing
