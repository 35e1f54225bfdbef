#include <zxcvbn.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "common/password_strength.h"

namespace varnelle {

namespace {

double RateOne(const PasswordToRate& item) {
  std::vector<const char*> words;
  for (const std::string& word : item.entry_words) {
    if (!word.empty()) words.push_back(word.c_str());
  }
  words.push_back(nullptr);
  // zxcvbn gives the estimate in bits, the base-2 logarithm of the guesses.
  return ZxcvbnMatch(item.password.c_str(), words.data(), nullptr) * std::log10(2.0);
}

}  // namespace

std::optional<std::vector<double>> RatePasswords(const std::vector<PasswordToRate>& passwords) {
  std::vector<double> rated(passwords.size());
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  {
    // Worker w rates every w-th password. zxcvbn keeps no state between calls (its library has
    // no writable data), so the workers share nothing but the list.
    std::vector<std::jthread> threads;
    for (std::size_t w = 0; w < workers; ++w) {
      threads.emplace_back([&passwords, &rated, w, workers] {
        for (std::size_t i = w; i < passwords.size(); i += workers)
          rated[i] = RateOne(passwords[i]);
      });
    }
  }
  return rated;
}

}  // namespace varnelle
