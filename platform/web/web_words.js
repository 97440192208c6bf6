// The page's words in its reader's language (in the page's head, before the
// body is read): the language is the address's ?lang= when the page has it,
// else the first of the browser's languages that it has, else English. The
// texts are lang/*.json's "page" texts, one file a language (Module.texts,
// made by the build). The game's own texts ("BOMO", "GAME OVER", "SCORE n")
// are the same in every language.
//   Module.words.text(name, ...values)  a text, its {} filled in in order
//   Module.words.apply(root)            every element under root that names
//                                       a text takes it: data-text its
//                                       content, data-text-label its
//                                       aria-label, data-text-title its title
//                                       (data-text-values fill in their holes,
//                                       @name there the text of that name)
'use strict';

Module.words = {
  language: 'en',

  // The language of the address's ?lang=, or of the browser, that the page
  // has (a tag's first part: ja-JP is ja).
  choose(search, languages) {
    const asked = new URLSearchParams(search).get('lang');
    for (const tag of [asked, ...languages]) {
      const language = String(tag || '').toLowerCase().split(/[-_]/)[0];
      if (Object.hasOwn(Module.texts, language)) {
        return language;
      }
    }
    return 'en';
  },

  text(name, ...values) {
    const text = Module.texts[this.language][name] ?? Module.texts.en[name];
    if (text === undefined) {
      throw new Error(`the page has no text called ${name}`);
    }
    return text.replace(/\{\}/g, () => String(values.shift()));
  },

  apply(root = document) {
    // An element's data-text-values (a list, by commas) fill in its holes;
    // a value @name is the text of that name.
    const text = (element, name) => this.text(name, ...(element.dataset.textValues ?? '')
        .split(',').map((value) => value.startsWith('@') ? this.text(value.slice(1)) : value));
    for (const element of root.querySelectorAll('[data-text]')) {
      element.textContent = text(element, element.dataset.text);
    }
    for (const element of root.querySelectorAll('[data-text-label]')) {
      element.setAttribute('aria-label', text(element, element.dataset.textLabel));
    }
    for (const element of root.querySelectorAll('[data-text-title]')) {
      element.setAttribute('title', text(element, element.dataset.textTitle));
    }
  },
};

(() => {
  const words = Module.words;
  words.language = words.choose(location.search,
                                navigator.languages || [navigator.language]);
  const root = document.documentElement;
  root.lang = words.language;
  document.title = words.text('title');
})();
