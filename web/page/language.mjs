// SPDX-License-Identifier: MIT
// The language a page speaks, and the list that changes it. The player's
// choice is kept in this browser; without one, the first of the browser's
// languages that the game speaks ("en-GB" or "en" both English), else
// Russian, the first of the codes given.

const chosenKey = 'knb-language';

export function pageLanguage(codes) {
    let chosen = null;
    try {
        chosen = localStorage.getItem(chosenKey);
    } catch {
        // Storage refused: the browser's languages decide.
    }
    if (codes.includes(chosen)) return chosen;
    for (const tag of navigator.languages ?? [navigator.language]) {
        const [language, region] = tag.toLowerCase().split('-');
        const found = (region && codes.find((code) => code.toLowerCase() === `${language}_${region}`))
            || codes.find((code) => code === language);
        if (found) return found;
    }
    return codes[0];
}

// The page in the language: its html's lang, its own words (marked
// data-say, Russian in the page) by say(msgid), its manifest, and the list
// of languages (#languageList, each named in itself), which keeps a new
// choice and opens the page again in it. names: {"<code>": "<its own name>"}
// in their order, Russian first.
export function useLanguage(code, names, say) {
    document.documentElement.lang = code;
    for (const element of document.querySelectorAll('[data-say]'))
        element.textContent = say(element.textContent);
    if (code !== Object.keys(names)[0])
        document.querySelector('link[rel=manifest]').href = `manifest.${code}.webmanifest`;
    const list = document.getElementById('languageList');
    list.setAttribute('aria-label', say('Язык'));
    for (const [other, name] of Object.entries(names)) {
        const option = new Option(name, other, other === code, other === code);
        option.lang = other;
        list.append(option);
    }
    list.addEventListener('change', () => {
        try {
            localStorage.setItem(chosenKey, list.value);
        } catch {
            // Nowhere to keep it: the page stays as it is.
            list.value = code;
            return;
        }
        location.reload();
    });
}
