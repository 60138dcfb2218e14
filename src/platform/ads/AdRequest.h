#pragma once
// What an ad load asks for: targeting keywords, the player's gender and birthday, and whether the
// request is to be treated as directed at children. Made with AdRequest::Builder.

#include <optional>
#include <string>
#include <vector>

namespace ads {

enum class Gender { Unknown, Male, Female };

struct Birthday {
  int year = 1970, month = 1, day = 1;
};

class AdRequest {
 public:
  class Builder;

  const std::vector<std::string>& keywords() const { return keywords_; }
  Gender gender() const { return gender_; }
  const std::optional<Birthday>& birthday() const { return birthday_; }
  // None when the request does not say.
  const std::optional<bool>& childDirected() const { return childDirected_; }

 private:
  friend class Builder;
  std::vector<std::string> keywords_;
  Gender gender_ = Gender::Unknown;
  std::optional<Birthday> birthday_;
  std::optional<bool> childDirected_;
};

class AdRequest::Builder {
 public:
  Builder& AddKeyword(std::string keyword);
  Builder& SetGender(Gender gender);
  Builder& SetBirthday(Birthday birthday);
  Builder& TagForChildDirectedTreatment(bool childDirected);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace ads
