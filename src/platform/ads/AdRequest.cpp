/*
 * Each setter writes into the builder's one request and returns the builder for chaining; keywords
 * add up, while a repeated gender, birthday or child tag replaces the earlier one.
 */
#include "platform/ads/AdRequest.h"

namespace ads {

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  request_.keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(Gender gender) {
  request_.gender_ = gender;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(Birthday birthday) {
  request_.birthday_ = birthday;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
  // Passing false still records an answer, unlike never calling this.
  request_.childDirected_ = childDirected;
  return *this;
}

}  // namespace ads
