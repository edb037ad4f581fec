/*
 * Recognises video links by comparing them with link forms from the settings, in which {id} marks
 * the video id and {host} any of the watch hosts. VideoIdFromLink trims the text, Split takes it
 * apart and IdByForm tries the forms in turn; NormalisedLink and ThumbnailFor then write an id
 * into another form. Text that does not fit yields an empty string, not an error.
 */
#include "moszel/video_site_links.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view kId = "{id}";
constexpr std::string_view kAnyHost = "{host}";

std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Applied to the link's host and to the hosts in the settings, so both sides compare in the same
// shape. One prefix at most is removed.
std::string WithoutSubdomain(std::string_view host) {
    std::string h = Lower(host);
    for (std::string_view prefix : {"www.", "m."})
        if (h.starts_with(prefix))
            return h.substr(prefix.size());
    return h;
}

bool ValidId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A link taken apart: host (with its port), path, query (without "?"), all without the
// fragment.
struct Parts {
    // The host is a lower-case copy, but path and query point into the link's text, which must
    // outlive this struct.
    std::string host;
    std::string_view path, query;
};

bool Split(std::string_view link, Parts& parts) {
    for (std::string_view scheme : {"https://", "http://"})
        if (link.size() > scheme.size() && Lower(link.substr(0, scheme.size())) == scheme) {
            link.remove_prefix(scheme.size());
            break;
        }
    if (link.find("://") != std::string_view::npos)
        return false;  // another scheme
    // The fragment goes before the host is looked for, so a "/" or "?" inside it cannot be taken
    // for the end of the host.
    link = link.substr(0, link.find('#'));
    const std::size_t hostEnd = link.find_first_of("/?");
    if (hostEnd == 0)
        return false;
    parts.host = WithoutSubdomain(link.substr(0, hostEnd));
    if (parts.host.empty() || parts.host.find_first_of("@ \\") != std::string::npos)
        return false;
    // A link that ends with its host has an empty path and query.
    std::string_view rest = hostEnd == std::string_view::npos ? "" : link.substr(hostEnd);
    const std::size_t q = rest.find('?');
    parts.path = rest.substr(0, q);
    parts.query = q == std::string_view::npos ? "" : rest.substr(q + 1);
    return true;
}

bool HostMatches(std::string_view formHost, const std::string& host,
                 const MZVideoSiteLinks& links) {
    if (formHost != kAnyHost)
        return WithoutSubdomain(formHost) == host;
    return std::ranges::any_of(links.WatchHosts,
                               [&](const std::string& h) { return WithoutSubdomain(h) == host; });
}

// The id a link's parts give under one form ("" when they do not fit it).
std::string IdByForm(std::string_view form, const Parts& parts, const MZVideoSiteLinks& links) {
    const std::size_t slash = form.find('/');
    if (slash == std::string_view::npos || !HostMatches(form.substr(0, slash), parts.host, links))
        return "";
    const std::string_view path = form.substr(slash);
    if (const std::size_t q = path.find('?'); q != std::string_view::npos) {
        // The id is a query parameter: "/watch?v={id}".
        const std::string_view param = path.substr(q + 1);
        // The path must match exactly here, and the form may hold one parameter only, with the id
        // as its whole value.
        if (parts.path != path.substr(0, q) || !param.ends_with("={id}"))
            return "";
        // Keeps the "=": "v={id}" leaves "v=", so a parameter named "vid" is not mistaken for "v".
        const std::string_view name = param.substr(0, param.size() - kId.size());
        std::string_view query = parts.query;
        while (!query.empty()) {
            const std::size_t end = query.find('&');
            const std::string_view item = query.substr(0, end);
            // The first parameter of that name decides, even when its value is empty. For
            // "list=x&v=abc" the first item is passed over and "abc" is returned.
            if (item.starts_with(name))
                return std::string(item.substr(name.size()));
            if (end == std::string_view::npos)
                break;
            query.remove_prefix(end + 1);
        }
        return "";
    }
    // The id is a part of the path: "/embed/{id}"; a closing "/" may follow.
    const std::size_t at = path.find(kId);
    if (at == std::string_view::npos || !parts.path.starts_with(path.substr(0, at)))
        return "";
    // The prefix check above guarantees that the path is long enough for this cut. "/embed/abc/"
    // gives "abc"; a further part, as in "abc/x", stays in the id and is refused later by ValidId.
    std::string_view id = parts.path.substr(at);
    if (id.ends_with('/'))
        id.remove_suffix(1);
    return std::string(id);
}

std::string WithId(const std::string& form, const std::string& id) {
    std::string out = form;
    // Fills the first placeholder only; a form without one comes back unchanged.
    if (const std::size_t at = out.find(kId); at != std::string::npos)
        out.replace(at, kId.size(), id);
    return out;
}

}  // namespace

const MZVideoSiteLinks& VideoSiteHosts::Links() {
    static const MZVideoSiteLinks builtIn;
    // Looked up on each call, so settings that arrive later replace the built-in forms.
    return App::CSI ? App::CSI->MZVideoSite : builtIn;
}

std::string VideoSiteHosts::WatchLinkPrefix() {
    const std::string& form = Links().WatchLink;
    return form.substr(0, form.find(kId));
}

std::string VideoSiteHosts::VideoIdFromLink(const std::string& text) {
    Parts parts;
    if (!Split(Trimmed(text), parts))
        return "";
    const MZVideoSiteLinks& links = Links();
    for (const std::string& form : links.LinkForms) {
        const std::string id = IdByForm(form, parts, links);
        // The first form that yields an id settles the matter: if that id has other characters,
        // later forms are not tried.
        if (!id.empty())
            return ValidId(id) ? id : "";
    }
    return "";
}

std::string VideoSiteHosts::NormalisedLink(const std::string& text) {
    const std::string id = VideoIdFromLink(text);
    return id.empty() ? "" : WithId(Links().WatchLink, id);
}

std::string VideoSiteHosts::ThumbnailFor(const std::string& id) {
    return id.empty() ? "" : WithId(Links().ThumbnailLink, id);
}
