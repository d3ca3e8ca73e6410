/*
 * Runs HTTP GET transfers through libcurl and turns their outcome into an HttpResponse. Get queues
 * a request, WorkerLoop takes it off and calls Perform, and the answer waits until Poll runs its
 * callback on the polling thread. Perform sets up a new handle, lets the callbacks fill a
 * Transfer, and has Classify map the result. GetBlocking goes straight to Perform on the caller's
 * thread. The mutex guards both queues, while the atomic stop flag also reaches into running
 * transfers through CheckCancel.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "BuildInfo.h"

namespace platform {
namespace {

// A longer chain makes libcurl fail the transfer, which Classify reports as NetworkError.
constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

// State of a single transfer; libcurl hands it back to the callbacks as their user pointer.
struct Transfer {
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t maxBodyBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

// The body never grows past the cap, so the subtraction cannot wrap, whereas adding the sizes
// could. With a cap of 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 aborts.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // anything short of `bytes` makes libcurl abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// For text that is all blanks the first search gives npos, and npos + 1 wraps to 0, so everything
// is erased.
std::string Trimmed(std::string text) {
  const char* space = " \t\r\n";
  text.erase(text.find_last_not_of(space) + 1);
  text.erase(0, text.find_first_not_of(space));
  return text;
}

// One header line at a time; a status line starts the headers of the next answer of a
// redirect chain, so only the final answer's headers are kept.
std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* user) {
  // The data has no terminating NUL, hence the explicit length below.
  auto* transfer = static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    transfer->headers.clear();
  } else if (std::size_t colon = line.find(':'); colon != std::string::npos && transfer->headers.size() < 200) {
    transfer->headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
  }
  // Lines that were not stored still count as consumed, since a smaller number would abort the
  // transfer.
  return size * count;
}

// libcurl calls this regularly even while waiting, so a closing client can stop
// a slow transfer instead of waiting for its timeout.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<const Transfer*>(user);
  // A non-zero return ends the transfer with CURLE_ABORTED_BY_CALLBACK.
  return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// std::to_string writes six decimals: 2.5 gives "2.500000" and becomes "2.5". For 10 the zeros are
// stripped only up to the point, leaving "10.", and then the point goes.
std::string SecondsText(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

void SetOptions(CURL* curl, const std::string& url, const HttpRequestOptions& options, Transfer& transfer,
                char* errorBuffer) {
  // libcurl takes 0 as no timeout at all, so 0.0004 s, which rounds to 0, is raised to 1 ms.
  long timeoutMs = std::max(1L, std::lround(options.timeoutSeconds * 1000.0));
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Keeps libcurl from using signals for timeouts, which do not mix with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(url));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Refuses a body whose announced length is too large; WriteBody covers lengths the server did
  // not announce.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Stride/" STRIDE_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, KeepHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // Progress reports are off by default, and without them CheckCancel would not be called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

HttpResponse Classify(CURLcode result, long code, Transfer& transfer, const HttpRequestOptions& options,
                      const char* errorBuffer) {
  HttpResponse response;
  response.code = code;
  response.headers = std::move(transfer.headers);
  // CURLE_OK only means that the exchange completed: a 404 lands here too and keeps its body.
  if (result == CURLE_OK) {
    response.body = std::move(transfer.body);
    response.status = code >= 200 && code < 300 ? HttpStatus::Ok : HttpStatus::HttpError;
    if (response.status != HttpStatus::Ok) response.error = "the server answered HTTP " + std::to_string(code);
  } else if (result == CURLE_FILESIZE_EXCEEDED || (result == CURLE_WRITE_ERROR && transfer.tooLarge)) {
    // A write error alone could have another cause, so the flag set by WriteBody decides.
    response.status = HttpStatus::TooLarge;
    response.error = "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.status = HttpStatus::Timeout;
    response.error = "no complete answer within " + SecondsText(options.timeoutSeconds) + " s";
  } else if (result == CURLE_ABORTED_BY_CALLBACK) {
    response.status = HttpStatus::NetworkError;
    response.error = "the request was cancelled";
  } else {
    response.status = HttpStatus::NetworkError;
    // libcurl does not fill the buffer for every failure; the generic text stands in then.
    response.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
  }
  return response;
}

HttpResponse Perform(const std::string& url, const HttpRequestOptions& options, const std::atomic<bool>* cancel) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    HttpResponse response;
    response.error = "libcurl could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.maxBodyBytes = options.maxBodyBytes;
  transfer.cancel = cancel;
  char errorBuffer[CURL_ERROR_SIZE] = "";
  SetOptions(curl.get(), url, options, transfer, errorBuffer);
  CURLcode result = curl_easy_perform(curl.get());
  // Stays 0 when no answer arrived.
  long code = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &code);
  return Classify(result, code, transfer, options, errorBuffer);
}

}  // namespace

// What began encrypted stays encrypted: a redirect from https to http would hand the
// answer (and any address in it) to whoever sits on the way.
const char* RedirectProtocols(const std::string& url) {
  const std::string scheme = "https:";
  const bool secure = url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(),
                                                                  [](char a, char b) { return a == std::tolower(b); });
  return secure ? "https" : kAllowedProtocols;
}

CurlHttpClient::CurlHttpClient() {
  // Must come before the thread starts, as the worker uses libcurl.
  InitCurlOnce();
  worker_ = std::thread([this] { WorkerLoop(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    // Although the flag is atomic, it is set under the lock: otherwise the worker could test it,
    // miss the notify just before sleeping, and leave join waiting forever.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void CurlHttpClient::Get(const std::string& url, Callback done, HttpRequestOptions options) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back({url, options, std::move(done)});
  }
  wake_.notify_one();
}

void CurlHttpClient::Poll() {
  std::vector<Answer> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Answers that arrive while the callbacks run wait for the next Poll.
    ready.swap(answers_);
  }
  // Outside the lock: a callback may well send the next request.
  for (Answer& answer : ready) {
    if (answer.done) answer.done(answer.response);
  }
}

HttpResponse CurlHttpClient::GetBlocking(const std::string& url, HttpRequestOptions options) {
  // May overlap with a worker transfer. The stop flag is passed by address, so the client must
  // outlive the call.
  return Perform(url, options, &stopping_);
}

void CurlHttpClient::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
    // Tested before the queue is used, so requests still waiting are dropped at shutdown.
    if (stopping_) return;
    Request request = std::move(requests_.front());
    requests_.pop_front();
    // Released for the whole transfer so that Get and Poll do not block on the network.
    lock.unlock();
    HttpResponse response = Perform(request.url, request.options, &stopping_);
    lock.lock();
    if (stopping_) return;
    answers_.push_back({std::move(request.done), std::move(response)});
  }
}

}  // namespace platform
